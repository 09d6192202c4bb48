// The pointer on the canvases: the play range chosen with the left button, its log lines and
// stop requests, the refusal while the window's size differs from the picture's, and the
// events that are ignored.
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <vector>

#include "CanvasFixture.h"
#include "GuiTestUtil.h"

namespace {

// Log lines expected in this order: start on the press, end and set on the release, reset for a
// click, and the size warning.
const std::string kStart = "再生位置の設定を開始します。";
const std::string kEnd = "再生位置の設定を終了します。";
const std::string kSet = "再生位置を設定しました。";
const std::string kReset = "再生幅が小さいため、再生位置の初期化と判断しました。";
const std::string kSizeChanged = "画面サイズが変更されています。再描画を行ってください。";
using Lines = std::vector<std::string>;

// An 800 × 80 waveform view of 132,300 silent samples with the mouse enabled.
class PointerTest : public testing::Test {
protected:
    // Silent samples in a ±1 view; only the chosen range and the band matter here.
    void SetUp() override {
        wave.assign(kCount, 0.0);
        host.canvas->SetWaveData(wave.data(), kCount, 1.0, -1.0);
        host.canvas->m_mouseEnabled = true;
    }
    // A press, a motion halfway and a release, all at row 40.
    void Drag(int x0, int x1) {
        SendMouse(host.canvas, wxEVT_LEFT_DOWN, x0, 40);
        SendMouse(host.canvas, wxEVT_MOTION, (x0 + x1) / 2, 40, true);
        SendMouse(host.canvas, wxEVT_LEFT_UP, x1, 40);
    }
    // With 132300 samples over 796 columns, each column covers 166.206 samples: column 100 gives
    // (100 − 2) · 166.206 = 16288 after truncation.
    static constexpr int kCount = 132300;
    CanvasHost host{800, 80};
    std::vector<double> wave;
    LogCapture log;
};

TEST_F(PointerTest, DragFrom100To300WithTheRealPointerSetsTheWorkedRange) {
    host.frame->Raise();
    PumpEvents(100);
    wxUIActionSimulator sim;
    sim.MouseMove(host.canvas->ClientToScreen(wxPoint(100, 40)));
    PumpEvents(50);
    sim.MouseDown();
    PumpEvents(50);
    sim.MouseMove(host.canvas->ClientToScreen(wxPoint(300, 40)));
    PumpEvents(50);
    sim.MouseUp();
    PumpEvents(100);

    // The release at column 300 gives 298 · 166.206 = 49529, so the length is 49529 − 16288 =
    // 33241.
    EXPECT_EQ(host.canvas->m_playStart, 16288);
    EXPECT_EQ(host.canvas->m_playLength, 33241);
    const wxImage picture = host.Picture();
    EXPECT_TRUE(IsGrey(picture, 99, 20, 255));
    EXPECT_TRUE(IsGrey(picture, 100, 20, 192));
    EXPECT_TRUE(IsGrey(picture, 299, 20, 192));
    EXPECT_TRUE(IsGrey(picture, 300, 20, 255));
    // The listener receives two stop requests during one drag, and the drag state returns to 0
    // afterwards.
    EXPECT_EQ(log.lines, (Lines{kStart, kEnd, kSet}));
    EXPECT_EQ(host.listener.requests, (Lines{"ProcStop", "ProcStop"}));
    EXPECT_EQ(host.canvas->m_dragState, 0);
}

TEST_F(PointerTest, RightToLeftGivesTheSameRangeAndAClickResetsIt) {
    // Dragging right to left swaps the ends and gives the same range.
    Drag(300, 100);
    EXPECT_EQ(host.canvas->m_playStart, 16288);
    EXPECT_EQ(host.canvas->m_playLength, 33241);
    const wxImage before = host.Picture();

    // Columns only one apart count as a click: the range resets to all samples, the band is
    // removed and the reset line is logged.
    Drag(500, 501); // one column apart: a click
    EXPECT_EQ(host.canvas->m_playStart, 0);
    EXPECT_EQ(host.canvas->m_playLength, kCount);
    EXPECT_TRUE(IsGrey(host.Picture(), 200, 20, 255)); // the band is gone
    EXPECT_EQ(log.lines.back(), kReset);
    EXPECT_FALSE(SamePixels(host.Picture(), before));
}

TEST_F(PointerTest, ReleaseInTheLastColumnEndsAtTheLastSample) {
    // A release in the last column ends the range exactly at the last sample; the band reaches
    // 796, since column 797 is the frame.
    Drag(100, 799);
    EXPECT_EQ(host.canvas->m_playStart, 16288);
    EXPECT_EQ(host.canvas->m_playStart + host.canvas->m_playLength, kCount);
    EXPECT_TRUE(IsGrey(host.Picture(), 796, 20, 192)); // 797 is the frame
}

// The press comes before the resize and is accepted; each later event logs the size warning and is
// refused, so the pending press at 100 and the single stop request remain.
TEST_F(PointerTest, WhileTheSizeDiffersPositionsAreRefusedUntilARedraw) {
    SendMouse(host.canvas, wxEVT_LEFT_DOWN, 100, 40); // accepted
    host.Resize(900, 80);
    SendMouse(host.canvas, wxEVT_MOTION, 200, 40, true);
    SendMouse(host.canvas, wxEVT_LEFT_UP, 300, 40);   // refused: the press stays pending
    SendMouse(host.canvas, wxEVT_LEFT_DOWN, 400, 40); // refused
    EXPECT_EQ(log.lines, (Lines{kStart, kSizeChanged, kSizeChanged, kSizeChanged}));
    EXPECT_EQ(host.canvas->m_dragState, 1);
    EXPECT_EQ(host.canvas->m_pressPos.x, 100);
    EXPECT_EQ(host.listener.requests, (Lines{"ProcStop"}));

    // After the redraw the release completes the old press on the 896-column area: 98 · 132300 /
    // 896 = 14470.
    host.canvas->RedrawWave();
    SendMouse(host.canvas, wxEVT_LEFT_UP, 300, 40); // completes the old selection
    EXPECT_EQ(log.lines.back(), kSet);
    EXPECT_EQ(host.canvas->m_playStart, static_cast<int>(98 * (kCount / 896.0)));
    EXPECT_EQ(host.canvas->m_dragState, 0);
}

// A release with no press, a double click, a middle press, a motion without the button, a wheel
// turn, a drag with the mouse disabled and a drag with m_noWave set must all leave no log line, no
// request and the full range.
TEST_F(PointerTest, IgnoredEvents) {
    SendMouse(host.canvas, wxEVT_LEFT_UP, 300, 40); // no press before it
    SendMouse(host.canvas, wxEVT_LEFT_DCLICK, 300, 40);
    SendMouse(host.canvas, wxEVT_MIDDLE_DOWN, 300, 40);
    SendMouse(host.canvas, wxEVT_MOTION, 300, 40);
    SendMouse(host.canvas, wxEVT_MOUSEWHEEL, 300, 40);
    host.canvas->m_mouseEnabled = false;
    Drag(100, 300);
    host.canvas->m_mouseEnabled = true;
    host.canvas->m_noWave = 1;
    Drag(100, 300);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(host.listener.requests.empty());
    EXPECT_EQ(host.canvas->m_playLength, kCount);
}

// On the spectrogram a left press draws no range and logs nothing; after a resize it logs only the
// size warning and sends no request.
TEST(AnalysisCanvasPointer, LeftPressOnTheSpectrogramOnlyReportsASizeChange) {
    CanvasHost host(300, 120, true);
    LogCapture log;
    std::vector<double> map(4 * 64, -40.0);
    host.canvas->SetSpectrogramScale(8000, 0, 4000);
    host.canvas->SetSpectrogramData(map.data(), 4, 64, 8000, 100, 0, 4000, -80.0, 0.0);
    host.canvas->m_mouseEnabled = true;
    SendMouse(host.canvas, wxEVT_LEFT_DOWN, 100, 40);
    SendMouse(host.canvas, wxEVT_LEFT_UP, 200, 40);
    EXPECT_TRUE(log.lines.empty());
    host.Resize(320, 120);
    SendMouse(host.canvas, wxEVT_LEFT_DOWN, 100, 40);
    EXPECT_EQ(log.lines, (Lines{kSizeChanged}));
    EXPECT_TRUE(host.listener.requests.empty());
}

// On the analysis canvas a right press after a resize logs the warning, offers only the redraw
// entry, and choosing it sends the redraw request.
TEST(AnalysisCanvasPointer, RightPressAfterAResizeReportsItAndOffersOnlyTheRedraw) {
    CanvasHost lower(300, 120, true);
    LogCapture log;
    std::vector<double> slice(64, -40.0);
    lower.canvas->SetSliceData(slice.data(), 64, 0, 64, -80.0, 0.0);
    lower.canvas->m_mouseEnabled = true;
    lower.Resize(320, 140);
    lower.frame->Raise();
    PumpEvents(100);
    EXPECT_EQ(RightClickAndChoose(lower.canvas, 100, 60, 0), (Labels{"&再描画"}));
    EXPECT_EQ(log.lines, (Lines{kSizeChanged}));
    EXPECT_EQ(lower.listener.requests, (Lines{"ProcRedraw"}));
}

// On the waveform canvas the same resize gives the redraw-only menu but logs nothing; -1 dismisses
// the menu.
TEST_F(PointerTest, RightPressOnTheWaveformAfterAResizeOpensTheMenuWithoutLogging) {
    host.Resize(820, 80);
    host.frame->Raise();
    PumpEvents(100);
    EXPECT_EQ(RightClickAndChoose(host.canvas, 100, 40, -1), (Labels{"&再描画"}));
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
