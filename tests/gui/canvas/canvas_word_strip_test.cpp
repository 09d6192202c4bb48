// The word strip on the waveform view: boxes at the spans below the waveform, dashed where the
// span is estimated, red where the word was missed, the lit box; a press on a box asks for its
// word (Shift: a range) instead of starting a range, a press above the strip still does.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <vector>

#include "CanvasFixture.h"
#include "GuiTestUtil.h"

namespace {

// A 404 × 100 waveform view of 4000 samples of a loud square: sample s is column s / 10 + 2.
class WordStripTest : public testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < kCount; ++i)
            wave.push_back((i / 50) % 2 ? 1.0 : -1.0);
        host.canvas->SetWaveData(wave.data(), kCount, 1.0, -1.0);
        host.canvas->m_mouseEnabled = true;
        host.canvas->SetWordStrip(kSpans, {wxS("give"), wxS("it"), wxS("back")},
                                  {false, true, false});
    }
    // The strip as painted over the picture.
    wxImage Painted() {
        wxBitmap bitmap(host.canvas->m_camvasBitmap->ConvertToImage());
        wxMemoryDC dc(bitmap);
        host.canvas->DrawWordStrip(dc);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
    int StripRow() const { return 100 - 2 - myCanvasPanel::kWordStripHeight / 2; }
    static constexpr int kCount = 4000;
    const std::vector<WordSpan> kSpans = {
        {500, 999, false}, {1000, 1999, true}, {2500, 2999, false}};
    CanvasHost host{404, 100};
    std::vector<double> wave;
    LogCapture log;
};

TEST_F(WordStripTest, TheWaveformStaysAboveTheBoxesAndTheBoxesShowHowTheyWereFound) {
    const wxImage picture = host.Picture();
    const int stripTop = 100 - 2 - myCanvasPanel::kWordStripHeight;
    for (int x = 3; x < 400; ++x) // no waveform pixel inside the strip's rows
        ASSERT_TRUE(IsGrey(picture, x, stripTop + 4, 255)) << x;

    const wxImage painted = Painted();
    const int top = stripTop;
    // Word 0 (52 ... 101) solid black; word 1 (102 ... 201) dashed and red; word 2 solid.
    int black = 0, red = 0, gaps = 0;
    for (int x = 52; x <= 101; ++x)
        black += painted.GetRed(x, top) < 64 ? 1 : 0; // corners are antialiased
    for (int x = 104; x <= 199; ++x) {
        const bool isRed = painted.GetRed(x, top) > 150 && painted.GetGreen(x, top) < 60;
        red += isRed ? 1 : 0;
        gaps += painted.GetGreen(x, top) > 200 ? 1 : 0;
    }
    EXPECT_EQ(black, 50);
    EXPECT_GT(red, 20);
    EXPECT_GT(gaps, 20) << "an estimated span is drawn dashed";
    EXPECT_LT(painted.GetRed(252, top + 5), 64); // word 2's left edge

    // The box under the play line is lit; the others stay white inside.
    host.canvas->SetLineWord(2);
    const wxImage lit = Painted();
    EXPECT_FALSE(IsGrey(lit, 295, StripRow() + 5, 255));
    EXPECT_TRUE(IsGrey(lit, 95, StripRow() + 5, 255));
}

TEST_F(WordStripTest, APressOnABoxAsksForItsWordAndAbovePicksARange) {
    SendMouse(host.canvas, wxEVT_LEFT_DOWN, 150, StripRow());
    wxMouseEvent shifted(wxEVT_LEFT_DOWN);
    shifted.SetPosition(wxPoint(260, StripRow()));
    shifted.SetShiftDown(true);
    host.canvas->GetEventHandler()->ProcessEvent(shifted);
    SendMouse(host.canvas, wxEVT_LEFT_DOWN, 220, StripRow()); // between two boxes
    SendMouse(host.canvas, wxEVT_LEFT_UP, 230, StripRow());
    EXPECT_EQ(host.listener.requests,
              (std::vector<std::string>{"ProcPlayWord 1", "ProcPlayWord 2 extend", "ProcStop",
                                        "ProcStop"}));
    EXPECT_NEAR(host.canvas->m_playStart, 2180, 20); // between the boxes: a range

    host.canvas->ClearWordStrip();
    EXPECT_EQ(host.canvas->WordAtPoint(wxPoint(150, StripRow())), -1);
    const wxImage picture = host.Picture(); // the waveform takes the strip's rows back
    bool waveInStrip = false;
    for (int x = 3; x < 400; ++x)
        waveInStrip = waveInStrip || !IsGrey(picture, x, StripRow(), 255);
    EXPECT_TRUE(waveInStrip);
}

// Words wider than their boxes never run into each other: each is shortened with an ellipsis
// (or left out) so that a white column stays inside its box's right edge.
TEST_F(WordStripTest, AWordTooWideForItsBoxIsShortenedAndNeverRunsIntoTheNext) {
    // "the" 52 ... 63, "station" 64 ... 83, "international" 84 ... 133: all too narrow.
    host.canvas->SetWordStrip({{500, 619, false}, {620, 819, false}, {820, 1319, false}},
                              {wxS("thethethe"), wxS("stationstation"), wxS("internationalism")},
                              {false, false, false});
    const wxImage painted = Painted();
    const int top = 100 - 2 - myCanvasPanel::kWordStripHeight;
    for (const int column : {62, 82, 132}) // just inside each box's right edge
        for (int y = top + 2; y < top + myCanvasPanel::kWordStripHeight - 2; ++y)
            ASSERT_TRUE(IsGrey(painted, column, y, 255)) << "ink at " << column << "," << y;
    bool inked = false; // the wide one still says something
    for (int x = 86; x < 130; ++x)
        for (int y = top + 2; y < top + myCanvasPanel::kWordStripHeight - 2; ++y)
            inked = inked || !IsGrey(painted, x, y, 255);
    EXPECT_TRUE(inked);
}

} // namespace
