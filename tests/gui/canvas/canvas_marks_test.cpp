// The range band and the play-position line of the waveform view, on saved grey pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CanvasFixture.h"

namespace {

// A 600 × 84 waveform view (area rows 2 … 82) with a small sine around row 42: rows 10 … 30
// are the white field.
class MarksTest : public testing::Test {
protected:
    // A sine of amplitude 100 in a view of ±1000 stays within a few rows of the middle, leaving
    // the upper field white.
    void SetUp() override {
        wave.resize(kCount);
        for (int i = 0; i < kCount; ++i)
            wave[i] = 100.0 * std::sin(i * 0.05);
        host.canvas->SetWaveData(wave.data(), kCount, 1000.0, -1000.0);
    }
    // 6000 samples over the 596 columns of the area.
    static constexpr int kCount = 6000;
    CanvasHost host{600, 84};
    std::vector<double> wave;
};

TEST_F(MarksTest, BandTurnsTheWhiteFieldGreyAndKeepsDarkerPixels) {
    const wxImage before = host.Picture();
    // MarkRange takes a pixel column and width: columns 100 … 149 turn grey and 150 stays white.
    host.canvas->MarkRange(100, 50);
    const wxImage marked = host.Picture();
    EXPECT_TRUE(IsGrey(marked, 100, 20, 192));
    EXPECT_TRUE(IsGrey(marked, 149, 20, 192));
    EXPECT_TRUE(IsGrey(marked, 99, 20, 255));
    EXPECT_TRUE(IsGrey(marked, 150, 20, 255));
    // The frame pixel stays black inside the band, because the band greys only the white field.
    EXPECT_TRUE(IsGrey(marked, 120, 2, 0)); // the frame
    EXPECT_EQ(host.canvas->m_archX, 100);
    EXPECT_EQ(host.canvas->m_archWidth, 50);
    EXPECT_EQ(host.canvas->m_archClientWidth, 600);

    // Erasing puts back the saved pixels exactly and drops the saved image.
    host.canvas->EraseRange();
    EXPECT_TRUE(SamePixels(host.Picture(), before));
    EXPECT_EQ(host.canvas->m_archImage, nullptr);
}

TEST_F(MarksTest, NewBandReplacesTheOldAndABandPastTheEdgeIsRefused) {
    host.canvas->MarkRange(100, 50);
    // The new band would end at 610, past the 600 columns, so it is refused and the old band
    // stays.
    host.canvas->MarkRange(580, 30); // would end at 610 > 600: refused, the old band stays
    EXPECT_TRUE(IsGrey(host.Picture(), 120, 20, 192));
    EXPECT_TRUE(IsGrey(host.Picture(), 590, 20, 255));

    // An accepted band first removes the old one: column 120 is white again.
    host.canvas->MarkRange(300, 20);
    const wxImage picture = host.Picture();
    EXPECT_TRUE(IsGrey(picture, 120, 20, 255));
    EXPECT_TRUE(IsGrey(picture, 310, 20, 192));
}

TEST_F(MarksTest, ErasingWithoutABandLeavesThePictureUntouched) {
    const wxImage before = host.Picture();
    host.canvas->EraseRange();
    host.canvas->ErasePlayCursor();
    EXPECT_TRUE(SamePixels(host.Picture(), before));
}

// After the redraw the band is scaled by 900/600: 100 becomes 150 and the width 50 becomes 75, so
// columns 150 … 224.
TEST_F(MarksTest, BandStretchesWhenTheWindowGrowsFrom600To900) {
    host.canvas->MarkRange(100, 50);
    host.Resize(900, 84);
    host.canvas->RedrawWave();
    const wxImage picture = host.Picture();
    ASSERT_EQ(picture.GetWidth(), 900);
    EXPECT_TRUE(IsGrey(picture, 149, 20, 255));
    EXPECT_TRUE(IsGrey(picture, 150, 20, 192));
    EXPECT_TRUE(IsGrey(picture, 224, 20, 192));
    EXPECT_TRUE(IsGrey(picture, 225, 20, 255));
    EXPECT_EQ(host.canvas->m_archClientWidth, 900);
}

TEST_F(MarksTest, PlayLineMovesOnSavedColumnsFromColumnTwo) {
    const wxImage before = host.Picture();
    // Sample 0 maps to column 2, the first column inside the frame.
    host.canvas->SetPlayCursor(0);
    EXPECT_EQ(host.canvas->m_lineX, 2);
    EXPECT_TRUE(IsGrey(host.Picture(), 2, 0, 0));

    // Sample 3000 of 6000 maps to 2 + 596 · 3000 / 6000 = 300.
    host.canvas->SetPlayCursor(kCount / 2); // column 2 + 596/2
    const wxImage moved = host.Picture();
    EXPECT_EQ(host.canvas->m_lineX, 300);
    EXPECT_TRUE(IsGrey(moved, 2, 0, 255)); // the old column is back
    for (int row = 0; row < 84; ++row)
        ASSERT_TRUE(IsGrey(moved, 300, row, 0)) << row;

    // Even the last sample stays inside the frame; erasing restores the original picture and
    // resets m_lineX to 0.
    host.canvas->SetPlayCursor(kCount - 1);
    EXPECT_LE(host.canvas->m_lineX, 598);
    host.canvas->ErasePlayCursor();
    EXPECT_TRUE(SamePixels(host.Picture(), before));
    EXPECT_EQ(host.canvas->m_lineX, 0);
}

// The column saved under the line holds the band's grey, so moving and then erasing the line
// brings back the band, not white.
TEST_F(MarksTest, PlayLineOverTheBandRestoresTheBand) {
    host.canvas->MarkRange(100, 200);
    const wxImage marked = host.Picture();
    host.canvas->SetPlayCursor(kCount / 4);
    host.canvas->SetPlayCursor(kCount / 3);
    host.canvas->ErasePlayCursor();
    EXPECT_TRUE(SamePixels(host.Picture(), marked));
}

TEST_F(MarksTest, PlayLineAfterAResizeStaysOnThePictureAndIsNeverRestoredIntoANewOne) {
    const wxImage before = host.Picture();
    host.canvas->SetPlayCursor(kCount / 2);
    // Without a redraw the column is still computed on the 600-pixel picture, so the line lands at
    // 300, not 450.
    host.Resize(900, 120); // not refitted: the picture keeps its 600 × 84 pixels
    host.canvas->SetPlayCursor(kCount / 2);
    EXPECT_EQ(host.canvas->m_lineX, 300); // on the waveform as drawn, not at 450
    // A position one past the last sample still gives a column inside the 600-pixel picture.
    host.canvas->SetPlayCursor(kCount);
    EXPECT_LT(host.canvas->m_lineX, 600);
    host.canvas->ErasePlayCursor();
    EXPECT_TRUE(SamePixels(host.Picture(), before));

    host.canvas->SetPlayCursor(kCount / 2);
    // The redraw throws away the saved column, so erasing afterwards must leave the new picture
    // untouched; the next line lands at 2 + 896 / 2 = 450.
    host.canvas->RedrawWave(); // a new picture: the saved column belongs to the old one
    const wxImage redrawn = host.Picture();
    ASSERT_EQ(redrawn.GetSize(), wxSize(900, 120));
    host.canvas->ErasePlayCursor();
    EXPECT_TRUE(SamePixels(host.Picture(), redrawn));
    host.canvas->SetPlayCursor(kCount / 2);
    for (int row = 0; row < 120; ++row)
        ASSERT_TRUE(IsGrey(host.Picture(), 450, row, 0)) << row;
}

} // namespace
