// The four tracks: band edges, the pitch rules on hand-made level maps, the rescaling,
// index bounds at unusual sample rates, and the pitch of a real sawtooth.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AnalysisFixture.h"
#include "core/analysis/FrameAnalysis.h"
#include "core/analysis/LevelMaps.h"
#include "core/analysis/Tracks.h"

namespace {

TEST(Tracks, BandEdges) {
    TrackBands high = ComputeTrackBands(44100, 4096);
    EXPECT_NEAR(high.binHz, 10.7666, 1e-4);
    EXPECT_EQ(high.pitchLow, 9);
    EXPECT_EQ(high.pitchHigh, 46);
    EXPECT_EQ(high.peakHigh, 743);
    EXPECT_EQ(high.fricative, 557);
    EXPECT_NEAR(2000.0 / high.binHz, 185.76, 0.01);
    TrackBands low = ComputeTrackBands(16000, 2048);
    EXPECT_EQ(low.binHz, 7.8125);
    EXPECT_EQ(low.pitchLow, 12);
    EXPECT_EQ(low.pitchHigh, 64);
    EXPECT_EQ(low.peakHigh, 1024);
    EXPECT_EQ(low.fricative, 768);
    EXPECT_EQ(ComputeTrackBands(0, 4096).pitchHigh, 0);
}

// Level maps of d frames at 44,100 Hz, N = 4096, filled by hand.
class HandMadeMaps : public ::testing::Test {
protected:
    static const int kBins = 2048;
    void size(int frames) {
        ASSERT_EQ(m_work.setSizes(4096, 4096 + 512 * (frames - 1), 0, 512, frames), 0);
        for (int i = 0; i < frames * kBins; ++i) {
            m_work.m_winDbMap[i] = -20.0; // loud enough for the power gate
            m_work.m_wideDbMap[i] = -100.0;
        }
    }
    double& win(int frame, int bin) { return m_work.m_winDbMap[frame * kBins + bin]; }
    double& wide(int frame, int bin) { return m_work.m_wideDbMap[frame * kBins + bin]; }
    CWorkMemory m_work;
    const double m_binHz = 44100.0 / 4096;
};

TEST_F(HandMadeMaps, PitchRules) {
    size(6);
    // 0: a clear pitch at bin 20 with harmonics.
    wide(0, 20) = 0, wide(0, 40) = -5, wide(0, 60) = -8, wide(0, 200) = -50;
    win(0, 20) = -3;
    // 1: strongest at bin 40, an octave below within 40 dB, below that nothing.
    wide(1, 40) = 0, wide(1, 20) = -10, wide(1, 10) = -100;
    // 2: the strongest peak above 2000 Hz (bin 186) disqualifies; bin 185 would not.
    wide(2, 186) = 0, wide(2, 30) = -10, wide(2, 60) = -12;
    // 3: a pitch, but a fricative bin from 6000 Hz up.
    wide(3, 25) = 0, wide(3, 50) = -3, wide(3, 600) = -40;
    // 4: a pitch whose second harmonic is missing.
    wide(4, 30) = 0;
    // 5: too quiet for the power gate.
    wide(5, 20) = 0, wide(5, 40) = 0;
    for (int k = 0; k < kBins; ++k) {
        win(5, k) = -120.0;
    }
    ASSERT_EQ(computeTracks(m_work, 44100), 0);
    const double* pitch = m_work.m_pitchTrack;
    EXPECT_DOUBLE_EQ(pitch[0], 20 * m_binHz);
    EXPECT_DOUBLE_EQ(pitch[1], 20 * m_binHz);
    EXPECT_EQ(pitch[2], 0.0);
    EXPECT_EQ(pitch[3], 0.0);
    EXPECT_EQ(pitch[4], 0.0);
    EXPECT_EQ(pitch[5], 0.0);

    // Levels: frame 0's W[0][20] = -3 is the highest, frames without pitch are at -160;
    // frame 2 passed the second-harmonic check with p = 0 and took W[2][0] = -20.
    EXPECT_NEAR(m_work.m_pitchLevelTrack[0], 0.98, 1e-12);
    EXPECT_NEAR(m_work.m_pitchLevelTrack[3], 0.0, 1e-12);
    EXPECT_NEAR(m_work.m_pitchLevelTrack[2], (-20.0 + 160.0) / (-3.0 + 160.0) * 0.98, 1e-12);
    // Harmonics only where a pitch was found; frame 0 holds the most.
    EXPECT_NEAR(m_work.m_harmonicTrack[0], 1.0, 1e-12);
    EXPECT_EQ(m_work.m_harmonicTrack[2], 0.0);
    EXPECT_EQ(m_work.m_harmonicTrack[3], 0.0);
    // Power: sums of 10^(W/20) over bins 1 ... h-1, relative to the loudest frame (frame 0).
    double loudest = 2046 * std::pow(10.0, -1.0) + std::pow(10.0, -3.0 / 20);
    double quiet = 2047 * std::pow(10.0, -6.0);
    EXPECT_NEAR(m_work.m_powerTrack[0], 1.0, 1e-12);
    EXPECT_NEAR(m_work.m_powerTrack[5], (20 * std::log10(quiet / loudest) + 160.0) / 160.0, 1e-12);
}

TEST_F(HandMadeMaps, PeakAtBin185DoesNotDisqualify) {
    size(1);
    wide(0, 185) = 0, wide(0, 30) = -10, wide(0, 60) = -12;
    ASSERT_EQ(computeTracks(m_work, 44100), 0);
    EXPECT_DOUBLE_EQ(m_work.m_pitchTrack[0], 30 * m_binHz);
}

TEST_F(HandMadeMaps, EqualLevelsRescaleToZero) {
    size(1); // one frame: Lmax = Lmin
    wide(0, 20) = 0, wide(0, 40) = -5;
    ASSERT_EQ(computeTracks(m_work, 44100), 0);
    EXPECT_EQ(m_work.m_pitchLevelTrack[0], 0.0);
    size(3); // every frame caught by the fricative check: every level -160
    for (int i = 0; i < 3; ++i) {
        wide(i, 20) = 0, wide(i, 40) = -5, wide(i, 700) = -10;
    }
    ASSERT_EQ(computeTracks(m_work, 44100), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_work.m_pitchTrack[i], 0.0);
        EXPECT_EQ(m_work.m_pitchLevelTrack[i], 0.0);
        EXPECT_EQ(m_work.m_harmonicTrack[i], 0.0);
    }
}

TEST(Tracks, NothingToDoWithoutFramesOrRate) {
    CWorkMemory empty;
    EXPECT_EQ(computeTracks(empty, 44100), 1);
    CWorkMemory work;
    ASSERT_EQ(work.setSizes(64, 64, 0, 16, 1), 0);
    EXPECT_EQ(computeTracks(work, 0), 1);
    EXPECT_EQ(computeTracks(work, -8000), 1);
}

// At very low rates the second harmonic lies past the map; at very high ones the pitch
// band starts at bin 0. Every index must stay inside the map and the octave check must end.
TEST(Tracks, UnusualSampleRatesStayInsideTheMap) {
    for (int rate : {1, 300, 1000, 3000, 500000, 2000000000}) {
        CWorkMemory work;
        int frames = 4;
        ASSERT_EQ(work.setSizes(2048, 2048 + 512 * 3, 0, 512, frames), 0);
        for (int i = 0; i < frames * 1024; ++i) {
            work.m_winDbMap[i] = -10.0 - (i % 13);
            work.m_wideDbMap[i] = -(i * 7 % 37) * 1.0;
        }
        ASSERT_EQ(computeTracks(work, rate), 0) << rate;
        for (int i = 0; i < frames; ++i) {
            EXPECT_TRUE(std::isfinite(work.m_pitchTrack[i])) << rate;
            EXPECT_GE(work.m_pitchLevelTrack[i], 0.0) << rate;
            EXPECT_LE(work.m_pitchLevelTrack[i], 0.98) << rate;
        }
    }
}

TEST(Tracks, SawtoothPitchWithinOneBin) {
    LoadedRecording saw = loadFixture("saw_220.wav");
    ASSERT_EQ(saw.loadStatus, kLoadDone);
    CWorkMemory& work = *saw.work;
    ASSERT_EQ(AnalyzeAllFrames(work, saw.wave->m_noiseParameter), 0);
    finishMaps(work);
    ASSERT_EQ(computeTracks(work, saw.wave->m_sampleFreq), 0);
    double binHz = 44100.0 / 4096;
    int voiced = 0;
    for (int i = 0; i < work.m_repeatTimes; ++i) {
        if (work.m_pitchTrack[i] > 0.0) {
            ++voiced;
            EXPECT_NEAR(work.m_pitchTrack[i], 220.0, binHz) << "frame " << i;
        }
    }
    EXPECT_GT(voiced, work.m_repeatTimes * 9 / 10);
}

} // namespace
