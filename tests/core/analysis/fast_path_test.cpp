// The program's analysis path against the plain formulation, on real speech: every entry of
// both level maps and of the slice within 1e-6 dB, and the same tracks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "AnalysisFixture.h"
#include "core/analysis/FrameAnalysis.h"
#include "core/analysis/LevelMaps.h"
#include "core/analysis/Tracks.h"
#include "core/analysis/WidebandReference.h"

namespace {

// Both level maps and both slices must agree entry by entry within this many dB.
const double kToleranceDb = 1e-6;

// Returns the largest absolute difference over n entries, or 0 when n is not positive.
double largestDifference(const double* a, const double* b, long long n) {
    double worst = 0.0;
    for (long long i = 0; i < n; ++i) {
        worst = std::max(worst, std::fabs(a[i] - b[i]));
    }
    return worst;
}

// The loaded recording is kept alive so its work memory can be compared once completeRun has
// returned.
struct CompletedRun {
    LoadedRecording loaded;
    int status = -1;
};

// Load (which computes the first slice with `slice`), a full run with `run`, the level maps
// with `maps`, tracks.
template <typename Slice, typename Run, typename Maps>
void completeRun(CompletedRun& result, const std::string& name, Slice slice, Run run, Maps maps) {
    // completeRun returns void and fills result because gtest's ASSERT macros return from the
    // function that uses them.
    result.loaded = loadFixture(name);
    ASSERT_EQ(result.loaded.loadStatus, kLoadDone);
    CWavPara& wave = *result.loaded.wave;
    CWorkMemory& work = *result.loaded.work;
    // The first slice is computed at frame 0 with the given slice function.
    ASSERT_EQ(slice(work, 0, wave.m_noiseParameter), 0);
    ASSERT_EQ(run(work, wave.m_noiseParameter), 0);
    maps(work);
    result.status = computeTracks(work, wave.m_sampleFreq);
}

class FastPathTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FastPathTest, MapsSliceAndTracksMatchThePlainFormulation) {
    CompletedRun fast;
    CompletedRun plain;
    // The fast and the reference path start from separate loads of the same fixture, so neither
    // run touches the other's memory.
    completeRun(fast, GetParam(), analyzeSlice, AnalyzeAllFrames, finishMaps);
    completeRun(plain, GetParam(), ReferenceAnalyzeSlice, ReferenceAnalyzeAllFrames,
                ReferenceFinishMaps);
    ASSERT_EQ(fast.status, 0);
    ASSERT_EQ(plain.status, 0);
    const CWorkMemory& a = *fast.loaded.work;
    const CWorkMemory& b = *plain.loaded.work;
    int frames = a.m_repeatTimes;
    // Maps and slices hold half the frame size per frame; for example, 2048 gives 1024 entries.
    int half = a.m_ssftSize / 2;
    long long mapSize = static_cast<long long>(frames) * half;
    ASSERT_GT(frames, 50);

    EXPECT_LE(largestDifference(a.m_winDbMap, b.m_winDbMap, mapSize), kToleranceDb);
    EXPECT_LE(largestDifference(a.m_wideDbMap, b.m_wideDbMap, mapSize), kToleranceDb);
    EXPECT_LE(largestDifference(a.m_wideSliceDb, b.m_wideSliceDb, half), kToleranceDb);
    EXPECT_LE(largestDifference(a.m_winSliceDb, b.m_winSliceDb, half), kToleranceDb);

    int voiced = 0;
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(a.m_pitchTrack[i], b.m_pitchTrack[i]) << "frame " << i;
        voiced += a.m_pitchTrack[i] > 0.0;
    }
    // Requiring voiced frames keeps the pitch check from passing on all-zero tracks.
    EXPECT_GT(voiced, frames / 10) << "speech should have voiced frames";
    EXPECT_LE(largestDifference(a.m_pitchLevelTrack, b.m_pitchLevelTrack, frames), 1e-9);
    EXPECT_LE(largestDifference(a.m_powerTrack, b.m_powerTrack, frames), 1e-9);
    EXPECT_LE(largestDifference(a.m_harmonicTrack, b.m_harmonicTrack, frames), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Speech, FastPathTest,
                         ::testing::Values("speech_44k.wav", "speech_16k.wav"));

} // namespace
