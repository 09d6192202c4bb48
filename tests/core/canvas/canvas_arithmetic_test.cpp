// The canvases' data-to-pixel arithmetic, checked against worked numbers without a display.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/canvas/CanvasArithmetic.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(LevelToGrey, MapsTheLevelRangeOntoGreysAndClampsOutside) {
    struct Case {
        double level, min, max;
        int grey;
    } cases[] = {
        {0.0, -100.0, 0.0, 255},
        {10.0, -100.0, 0.0, 255},
        {-100.0, -100.0, 0.0, 0},
        {-120.0, -100.0, 0.0, 0},
        {-50.0, -100.0, 0.0, 127}, // 127.5 truncated
        {-99.9, -100.0, 0.0, 0},
        {kNaN, -100.0, 0.0, 0},
        {kInf, -100.0, 0.0, 255},
        // Equal limits: a threshold instead of a division by zero.
        {-40.0, -40.0, -40.0, 255},
        {-39.0, -40.0, -40.0, 255},
        {-41.0, -40.0, -40.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " in " << c.min << " … " << c.max);
        EXPECT_EQ(LevelToGrey(c.level, c.min, c.max), c.grey);
    }
}

TEST(ScaleRow, PutsHighOnTheTopRowAndLowOnTheBottomRow) {
    EXPECT_EQ(ScaleRow(800.0, 0.0, 800.0, 2, 96), 2);
    EXPECT_EQ(ScaleRow(0.0, 0.0, 800.0, 2, 96), 98);
    EXPECT_EQ(ScaleRow(400.0, 0.0, 800.0, 2, 96), 50);
    // Equal limits and values no pixel can hold do not crash and stay at the edges.
    EXPECT_EQ(ScaleRow(5.0, 5.0, 5.0, 2, 96), 2);
    EXPECT_EQ(ScaleRow(4.0, 5.0, 5.0, 2, 96), 98);
    EXPECT_EQ(ScaleRow(kNaN, 0.0, 800.0, 2, 96), 98);
    EXPECT_LT(ScaleRow(kInf, 0.0, 800.0, 2, 96), -1000000);
    EXPECT_EQ(FractionRow(1.0, 2, 96), 2);
    EXPECT_EQ(FractionRow(0.0, 2, 96), 98);
    EXPECT_EQ(FractionRow(0.5, 2, 96), 50);
}

TEST(WaveRow, ConstantWaveformLiesOnTheMiddleRow) {
    EXPECT_EQ(WaveRow(7.0, 7.0, 7.0, 2, 96), 50);
    EXPECT_EQ(WaveRow(32767.0, -32768.0, 32767.0, 2, 96), 2);
    EXPECT_EQ(WaveRow(-32768.0, -32768.0, 32767.0, 2, 96), 98);
}

TEST(WaveSegments, BelowFourSamplesPerColumnDrawsLinesBetweenSamples) {
    // 30 samples over 10 columns: 3 per column.
    std::vector<double> v(30);
    for (int i = 0; i < 30; ++i)
        v[i] = (i % 2) ? 1.0 : -1.0;
    const auto segments = WaveSegments(v.data(), 30, 1.0, -1.0, 2, 2, 10, 100);
    ASSERT_EQ(segments.size(), 29u);
    EXPECT_EQ(segments[0].x0, 2);
    EXPECT_EQ(segments[0].y0, 102); // -1 on the bottom row
    EXPECT_EQ(segments[0].x1, 2);   // 1/3 pixel further
    EXPECT_EQ(segments[0].y1, 2);   // 1 on the top row
    EXPECT_EQ(segments[28].x1, 11); // sample 29 at 29/3 + 2
}

TEST(WaveSegments, FromFourSamplesPerColumnDrawsOneSegmentPerFinishedGroup) {
    // 40 samples over 10 columns: groups of 4. Group k spans samples 4k … 4k+3.
    std::vector<double> v(40, 0.0);
    v[1] = 1.0;  // group 0: max 1, min 0
    v[6] = -1.0; // group 1: max 0, min -1
    const auto segments = WaveSegments(v.data(), 40, 1.0, -1.0, 2, 2, 10, 100);
    // Groups end at samples 4, 8, … 36; the group starting at 36 is unfinished.
    ASSERT_EQ(segments.size(), 9u);
    EXPECT_EQ(segments[0].x0, 2); // trunc((4 - 2)/4 + 2)
    EXPECT_EQ(segments[0].y0, 52);
    EXPECT_EQ(segments[0].y1, 2);
    EXPECT_EQ(segments[1].x0, 3); // trunc((8 - 2)/4 + 2)
    EXPECT_EQ(segments[1].y0, 102);
    EXPECT_EQ(segments[1].y1, 52);
    EXPECT_TRUE(segments[2].IsPoint()); // a flat group is a point
    EXPECT_EQ(segments[8].x0, 10);      // trunc(34/4 + 2)
}

TEST(WaveSegments, NothingToDrawGivesNoSegments) {
    const double v[] = {1.0, 2.0};
    EXPECT_TRUE(WaveSegments(nullptr, 2, 1.0, 0.0, 2, 2, 10, 10).empty());
    EXPECT_TRUE(WaveSegments(v, 1, 1.0, 0.0, 2, 2, 10, 10).empty());
    EXPECT_TRUE(WaveSegments(v, 2, 1.0, 0.0, 2, 2, 0, 10).empty());
}

TEST(SliceSegments, CurveSitsTwoRowsBelowTheScaleAndSpansTheBinRange) {
    // Bins 10 … 29 of 40 over 20 pixels: one bin per pixel.
    std::vector<double> slice(40, -100.0);
    slice[10] = 0.0;
    const auto segments = SliceSegments(slice.data(), 40, 10, 30, -100.0, 0.0, 2, 2, 20, 100);
    ASSERT_EQ(segments.size(), 19u);
    EXPECT_EQ(segments[0].x0, 2);   // bin 10 on the left edge
    EXPECT_EQ(segments[0].y0, 4);   // level max on row y + 2
    EXPECT_EQ(segments[0].y1, 104); // level min on row y + h + 2
    EXPECT_EQ(segments[18].x1, 21);
    // A bin range past the slice is clipped to it.
    EXPECT_EQ(SliceSegments(slice.data(), 40, 30, 60, -100.0, 0.0, 2, 2, 20, 100).size(), 9u);
}

TEST(MapColumns, MapIsCentredWithHalfAFrameOfMarginOnEachSide) {
    // 100 frames 100 samples apart, 256 bins, 800 pixels: 8,000,000 / 10,512 columns.
    const MapColumns layout = LayOutMapColumns(100, 100, 256, 800);
    EXPECT_EQ(layout.columns, 761);
    EXPECT_EQ(layout.margin, 19);
    EXPECT_EQ(LayOutMapColumns(0, 100, 256, 800).columns, 0);
    // Sizes whose products pass 32 bits still give the right width.
    EXPECT_EQ(LayOutMapColumns(40000, 2000, 512, 1000).columns, 999);
}

TEST(MapLevelAt, InterpolatesBilinearlyAndClipsAtTheLastFrameAndBin) {
    // Frame-major 2 × 2: frame 0 = {0, 10}, frame 1 = {20, 30}.
    const double map[] = {0.0, 10.0, 20.0, 30.0};
    EXPECT_DOUBLE_EQ(MapLevelAt(map, 2, 2, 0.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(MapLevelAt(map, 2, 2, 0.5, 0.5), 15.0);
    EXPECT_DOUBLE_EQ(MapLevelAt(map, 2, 2, 0.25, 0.0), 5.0);
    EXPECT_DOUBLE_EQ(MapLevelAt(map, 2, 2, 0.0, 0.75), 7.5);
    EXPECT_DOUBLE_EQ(MapLevelAt(map, 2, 2, 1.0, 1.0), 30.0);
}

TEST(ClipFrequencySpan, CutsToHalfTheRateAndRefusesEmptyRanges) {
    const FrequencySpan cut = ClipFrequencySpan(-50, 20000, 16000);
    EXPECT_EQ(cut.low, 0);
    EXPECT_EQ(cut.top, 8000);
    EXPECT_TRUE(cut.drawable);
    EXPECT_FALSE(ClipFrequencySpan(4000, 4000, 16000).drawable);
    EXPECT_FALSE(ClipFrequencySpan(0, 4000, 0).drawable);
    EXPECT_FALSE(ClipFrequencySpan(9000, 12000, 16000).drawable); // nothing below 8000 Hz left
}

TEST(RenderMapGreys, LevelsAboveTheMaximumAreWhiteAndBelowTheMinimumBlack) {
    // 4 frames of 8 bins at 16 kHz: 1 kHz per bin. Bins 0 … 3 far below the level range,
    // bins 4 … 7 far above it.
    std::vector<double> map(4 * 8);
    for (int f = 0; f < 4; ++f)
        for (int k = 0; k < 8; ++k)
            map[f * 8 + k] = k < 4 ? -200.0 : 50.0;
    const int h = 80, columns = 6;
    const auto greys = RenderMapGreys(map.data(), 4, 8, 16000, ClipFrequencySpan(0, 8000, 16000),
                                      columns, h, -80.0, 0.0);
    ASSERT_EQ(greys.size(), static_cast<size_t>(columns * h));
    for (int c = 0; c < columns; ++c) {
        EXPECT_EQ(greys[0 * columns + c], 0);    // bottom row: 0 Hz
        EXPECT_EQ(greys[30 * columns + c], 0);   // 3000 Hz
        EXPECT_EQ(greys[40 * columns + c], 255); // 4000 Hz
        EXPECT_EQ(greys[(h - 1) * columns + c], 255);
    }
    // Between bins 3 and 4 the level passes through the range: a grey in between.
    const int mid = greys[35 * columns];
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 255);
}

TEST(FrequencyTicks, EveryThousandHertzWithLongTicksEveryFiveThousand) {
    // 0 … 8000 Hz on a bitmap 104 rows high: t = 104 − f·100/8000 − 2.
    const auto ticks = FrequencyTicks(0, 20000, 16000, 104); // cut to 8000 Hz
    std::vector<int> minor, major;
    for (const FrequencyTick& t : ticks)
        (t.major ? major : minor).push_back(t.row);
    EXPECT_EQ(minor, (std::vector<int>{102, 90, 77, 65, 52, 40, 27, 15})); // 0 … 7000 Hz
    EXPECT_EQ(major, (std::vector<int>{102, 40}));                         // 0, 5000 Hz
}

TEST(FrequencyTicks, NarrowRangesTickEveryHundredHertzAndTheTopIsNotDrawn) {
    // The pitch scale 0 … 800 Hz: short ticks 0 … 700 Hz, one long one at 0.
    const auto ticks = FrequencyTicks(0, 800, 44100, 104);
    ASSERT_EQ(ticks.size(), 9u);
    EXPECT_EQ(ticks[0].row, 102);
    EXPECT_EQ(ticks[7].row, 15); // 700 Hz: 104 − 87 − 2
    EXPECT_TRUE(ticks[8].major);
    // A range starting above 0 skips the multiples below it.
    const auto upper = FrequencyTicks(2500, 8000, 16000, 104);
    EXPECT_EQ(upper.front().row, 104 - 500 * 100 / 5500 - 2); // 3000 Hz
    EXPECT_TRUE(FrequencyTicks(800, 800, 16000, 104).empty());
    EXPECT_TRUE(FrequencyTicks(0, 800, 0, 104).empty());
}

TEST(PickPlayRange, PressAt100ReleaseAt300On800PixelsOver132300Samples) {
    for (auto [x0, x1] : {std::pair{100, 300}, std::pair{300, 100}}) {
        const PlayRangePick pick = PickPlayRange(x0, x1, 800, 132300);
        EXPECT_FALSE(pick.reset);
        EXPECT_EQ(pick.start, 16288);
        EXPECT_EQ(pick.length, 33241);
        EXPECT_EQ(pick.markX, 100);
        EXPECT_EQ(pick.markWidth, 200); // pixels 100 … 299
    }
}

TEST(PickPlayRange, EdgesOfTheWaveformArea) {
    struct Case {
        int x0, x1;
        bool reset;
        int start, length;
    } cases[] = {
        {200, 200, true, 0, 132300},      // a click
        {200, 201, true, 0, 132300},      // one column apart
        {100, 799, false, 16288, 116012}, // last column: cut at the end of the data
        {0, 2, false, 0, 0},              // empty range
        {0, 3, false, 0, 166},            // one column
        {1, -40, false, 0, 0},            // released left of the window
        {799, 840, false, 132300, 0},     // both right of the waveform area
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << " -> " << c.x1);
        const PlayRangePick pick = PickPlayRange(c.x0, c.x1, 800, 132300);
        EXPECT_EQ(pick.reset, c.reset);
        EXPECT_EQ(pick.start, c.start);
        EXPECT_EQ(pick.length, c.length);
        EXPECT_LE(pick.start + pick.length, 132300);
        EXPECT_GE(pick.markWidth, 0);
    }
}

TEST(PlayLineColumn, FirstSampleOnColumnTwoLastNoFurtherThanTwoFromTheEdge) {
    EXPECT_EQ(PlayLineColumn(0, 800, 132300), 2);
    EXPECT_EQ(PlayLineColumn(132299, 800, 132300), 797);
    EXPECT_LE(PlayLineColumn(132300, 800, 132300), 798);
    EXPECT_EQ(PlayLineColumn(66150, 800, 132300), 400);
    EXPECT_EQ(PlayLineColumn(10, 800, 0), 2);
}

TEST(RescaleBand, StretchesWithTheWindow) {
    EXPECT_EQ(RescaleBand(100, 50, 600, 900).x, 150);
    EXPECT_EQ(RescaleBand(100, 50, 600, 900).width, 75);
    EXPECT_EQ(RescaleBand(150, 75, 900, 600).x, 100);
    EXPECT_EQ(RescaleBand(100, 50, 600, 600).width, 50);
    EXPECT_EQ(RescaleBand(100, 50, 0, 900).x, 100);
}

TEST(IsVoicedStep, PitchMustBePresentOnBothSidesAndJumpLessThanOnePointSeven) {
    struct Case {
        double a, b;
        bool voiced;
    } cases[] = {
        {100.0, 169.0, true}, {100.0, 170.0, false}, {170.0, 100.0, false},
        {169.0, 100.0, true}, {0.0, 100.0, false},   {100.0, 0.0, false},
        {4.99, 5.0, false},   {5.0, 5.0, true},      {kNaN, 100.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b);
        EXPECT_EQ(IsVoicedStep(c.a, c.b), c.voiced);
    }
}

} // namespace
