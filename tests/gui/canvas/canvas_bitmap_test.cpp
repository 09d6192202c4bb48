// The canvas's bitmap and its two plain views: the frame, refitting after a resize, the
// waveform view and the slice view, checked on the bitmap's pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CanvasFixture.h"

namespace {

TEST(CanvasBitmap, InitBitmapDrawsAWhiteFieldWithAOnePixelFrame) {
    CanvasHost host(200, 60);
    ASSERT_EQ(host.canvas->GetClientSize(), wxSize(200, 60));
    const wxImage picture = host.Picture();
    ASSERT_EQ(picture.GetSize(), wxSize(200, 60));
    EXPECT_TRUE(IsWhite(picture, 1, 1));
    EXPECT_TRUE(IsDark(picture, 2, 2));
    EXPECT_TRUE(IsDark(picture, 197, 57));
    EXPECT_TRUE(IsDark(picture, 100, 2));
    EXPECT_TRUE(IsWhite(picture, 100, 3));
    EXPECT_TRUE(IsWhite(picture, 198, 58));
    EXPECT_FALSE(host.canvas->IsSizeChanged());
}

TEST(CanvasBitmap, ResizedCanvasKeepsItsPictureUntilARedrawRefitsIt) {
    CanvasHost host(200, 60);
    std::vector<double> wave(100, 0.0);
    host.canvas->SetWaveData(wave.data(), 100, 1.0, -1.0);
    host.canvas->MarkRange(50, 20);
    const wxImage marked = host.Picture();

    host.canvas->RedrawWave(); // same size: draws nothing, the band stays
    EXPECT_TRUE(SamePixels(host.Picture(), marked));

    host.Resize(260, 70);
    EXPECT_TRUE(host.canvas->IsSizeChanged());
    EXPECT_EQ(host.Picture().GetSize(), wxSize(200, 60));

    host.canvas->RedrawWave();
    EXPECT_FALSE(host.canvas->IsSizeChanged());
    EXPECT_EQ(host.Picture().GetSize(), wxSize(260, 70));
}

TEST(WaveView, RowsFollowTheTopAndBottomValues) {
    // 1000 samples over 196 columns: min/max columns. One period of a sine of amplitude 1000
    // in a view from -1250 (row 102) to 1250 (row 2): the peak on row 12, the trough on 92.
    CanvasHost host(200, 104);
    std::vector<double> wave(1000);
    for (int i = 0; i < 1000; ++i)
        wave[i] = 1000.0 * std::sin(2 * M_PI * i / 1000.0);
    host.canvas->SetWaveData(wave.data(), 1000, 1250.0, -1250.0);
    const wxImage picture = host.Picture();
    EXPECT_TRUE(IsDark(picture, 51, 12)); // the group of sample 250
    EXPECT_TRUE(IsWhite(picture, 51, 11));
    EXPECT_TRUE(IsDark(picture, 149, 92)); // the group of sample 750
    EXPECT_TRUE(IsWhite(picture, 149, 93));
    EXPECT_TRUE(IsDark(picture, 100, 52));
    EXPECT_TRUE(IsWhite(picture, 51, 90));
    EXPECT_EQ(host.canvas->m_playStart, 0);
    EXPECT_EQ(host.canvas->m_playLength, 1000);
    EXPECT_EQ(host.canvas->m_noWave, 0);
    EXPECT_EQ(host.canvas->m_viewKind, 0);
}

TEST(WaveView, ConstantWaveformIsALineThroughTheMiddle) {
    for (int count : {300, 1000}) { // lines and min/max columns
        SCOPED_TRACE(count);
        CanvasHost host(200, 104);
        std::vector<double> wave(count, 5.0);
        host.canvas->SetWaveData(wave.data(), count, 5.0, 5.0);
        const wxImage picture = host.Picture();
        EXPECT_TRUE(IsDark(picture, 100, 52));
        EXPECT_TRUE(IsDark(picture, 20, 52));
        EXPECT_TRUE(IsWhite(picture, 100, 30));
        EXPECT_TRUE(IsWhite(picture, 100, 70));
    }
}

TEST(SliceView, CurveLiesTwoRowsBelowTheFramesScale) {
    CanvasHost host(204, 104, true);
    std::vector<double> slice(256, -10.0); // at the level maximum
    host.canvas->SetSliceData(slice.data(), 256, 0, 200, -90.0, -10.0);
    wxImage picture = host.Picture();
    EXPECT_EQ(host.canvas->m_viewKind, 1);
    EXPECT_TRUE(IsDark(picture, 100, 4)); // y + 2
    EXPECT_TRUE(IsWhite(picture, 100, 3));
    EXPECT_TRUE(IsWhite(picture, 100, 5));

    // At the level minimum the curve falls on row y + h + 2, outside the bitmap: the field
    // stays white.
    std::fill(slice.begin(), slice.end(), -90.0);
    host.canvas->SetSliceData(slice.data(), 256, 0, 200, -90.0, -10.0);
    picture = host.Picture();
    for (int row = 3; row < 101; ++row)
        ASSERT_TRUE(IsWhite(picture, 100, row)) << row;
}

TEST(SliceView, EqualLevelLimitsDrawAStepInsteadOfDividingByZero) {
    CanvasHost host(204, 104, true);
    std::vector<double> slice(200, -50.0);
    for (int i = 100; i < 200; ++i)
        slice[i] = -60.0;
    host.canvas->SetSliceData(slice.data(), 200, 0, 200, -50.0, -50.0);
    const wxImage picture = host.Picture();
    EXPECT_TRUE(IsDark(picture, 50, 4));   // at the limit: top
    EXPECT_TRUE(IsWhite(picture, 150, 4)); // below it: off the bottom
}

} // namespace
