// widebandFrame's marked frames, alignWideDb and finishMaps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/FrameAnalysis.h"
#include "core/analysis/LevelMaps.h"
#include "core/analysis/WidebandReference.h"

namespace {

TEST(Wideband, FramesOfSmallSpreadAreMarked) {
    int n = 64;
    std::vector<double> re(n), im(n), wide(n, 9.0);
    std::vector<double> zeros(n, 0.0);
    // An all-zero frame: widebandFrame still returns n/2 = 32, and every preset 9 is overwritten,
    // with −1 in the lower half and 0 above.
    ASSERT_EQ(widebandFrame(zeros.data(), n, 4, 0, 1, 0.0005, re.data(), im.data(), wide.data()),
              32);
    for (int k = 0; k < n; ++k) {
        ASSERT_EQ(wide[k], k < 32 ? -1.0 : 0.0) << k;
    }
    std::vector<double> spreadFive(n, 0.0);
    // Max 5 minus min 0 gives a spread of 5, and the frame is analysed: bin 0 is 0 and bin 1
    // positive.
    spreadFive[10] = 5.0;
    widebandFrame(spreadFive.data(), n, 4, 0, 1, 0.0005, re.data(), im.data(), wide.data());
    EXPECT_EQ(wide[0], 0.0);
    EXPECT_GT(wide[1], 0.0);
}

TEST(Wideband, AlignWithTwoBinsAveragesOverOneBin) {
    std::vector<double> win = {-50, -20, -60, -30};  // two frames of two bins
    std::vector<double> wide = {-80, -17, -70, -10}; // +3 dB and +20 dB at bin 1
    // Arguments are (levels, wideband levels, frames, bins). Bin 0 is left out, so with two bins
    // the mean is bin 1 alone, and each frame is shifted by its own difference: −17 → −20, −10 →
    // −30.
    alignWideDb(win.data(), wide.data(), 2, 2);
    EXPECT_EQ(wide, (std::vector<double>{-80, -20, -70, -30})); // bin 0 untouched
    std::vector<double> loud = {-5, -1};
    std::vector<double> loudWide = {-5, 0};
    alignWideDb(loud.data(), loudWide.data(), 1, 2);
    EXPECT_EQ(loudWide[1], -1.0);
}

TEST(Wideband, AlignClipsAtZeroDb) {
    std::vector<double> win = {0, -10, -30, -20};
    std::vector<double> wide = {0, -40, -41, -60}; // mean -47 vs -20: shifted up 27
    // Means over bins 1–3: win (−10 −30 −20)/3 = −20 and wide (−40 −41 −60)/3 = −47, hence +27.
    alignWideDb(win.data(), wide.data(), 1, 4);
    EXPECT_EQ(wide[1], -13.0);
    EXPECT_EQ(wide[2], -14.0);
    EXPECT_EQ(wide[3], -33.0);
    std::vector<double> high = {0, -1, -50, -50};
    std::vector<double> highWide = {0, -1, -100, -100};
    alignWideDb(high.data(), highWide.data(), 1, 4); // shift +33: bin 1 would reach +32
    EXPECT_EQ(highWide[1], 0.0);
}

// A run in which every frame is silent: the wideband map becomes each frame's mean level.
TEST(Wideband, FinishMapsOverSilentFramesGivesTheFrameMeans) {
    CWorkMemory work;
    // 64-point frames every 16 samples, four of them: the last starts at 48 and ends at 112 = 64 +
    // 16·3.
    ASSERT_EQ(work.setSizes(64, 64 + 16 * 3, 0, 16, 4), 0);
    int half = 32;
    for (int i = 0; i < work.m_excutionSize; ++i) {
        // (i·7) mod 4 runs 0, 3, 2, 1, ... over and over.
        work.m_span[i] = (i * 7) % 4; // spread 3 everywhere: every frame marked
    }
    ASSERT_EQ(AnalyzeAllFrames(work, 0.0005), 0);
    finishMaps(work);
    for (int f = 0; f < 4; ++f) {
        double mean = 0.0;
        // The mean leaves out bin 0 as alignWideDb does, and the clip at 0 dB gives the min.
        for (int k = 1; k < half; ++k) {
            mean += work.m_winDbMap[f * half + k];
        }
        mean /= half - 1;
        for (int k = 1; k < half; ++k) {
            ASSERT_NEAR(work.m_wideDbMap[f * half + k], std::min(mean, 0.0), 1e-9) << f << " " << k;
        }
    }
}

TEST(Wideband, NothingHappensOnAnUnsizedWorkMemory) {
    CWorkMemory work;
    finishMaps(work);
    // On an unsized memory finishMaps returns with nothing to do, and each analysis call returns
    // 1.
    EXPECT_EQ(AnalyzeAllFrames(work, 0.0005), 1);
    EXPECT_EQ(AnalyzeRunFrame(work, 0, 0.0005), 1);
    EXPECT_EQ(analyzeSlice(work, 0, 0.0005), 1);
    EXPECT_EQ(ReferenceAnalyzeSlice(work, 0, 0.0005), 1);
}

TEST(Wideband, FramesOutsideTheSpanAreRefused) {
    CWorkMemory work;
    ASSERT_EQ(work.setSizes(64, 200, 0, 16, 3), 0); // span 96
    // The span is zeroed so that accepted calls read defined samples.
    std::fill(work.m_span, work.m_span + work.m_excutionSize, 0.0);
    // Only frames 0 to 2 exist.
    EXPECT_EQ(AnalyzeRunFrame(work, 3, 0.0005), 1);
    EXPECT_EQ(AnalyzeRunFrame(work, -1, 0.0005), 1);
    // Slices 0 to 32 are accepted and 33 is refused.
    EXPECT_EQ(analyzeSlice(work, 33, 0.0005), 1);
    EXPECT_EQ(analyzeSlice(work, -1, 0.0005), 1);
    EXPECT_EQ(analyzeSlice(work, 32, 0.0005), 0);
}

} // namespace
