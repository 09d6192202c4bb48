// The context menus: their entries by canvas, view and size, and the requests their choices
// send to the listener. Menus are opened with real right clicks and driven with the keyboard.
#include <gtest/gtest.h>

#include <vector>

#include "CanvasFixture.h"
#include "GuiTestUtil.h"

namespace {

// Expected labels in order; "-" stands for a separator.
const Labels kWaveMenu = {"&再生",
                          "&停止",
                          "-",
                          "書き取り確認",
                          "スクリプト表示",
                          "日本語訳表示",
                          "スクリプト非表示",
                          "-",
                          "&時間-周波数表示"};
// Same as the waveform menu but without the dictation-check entry.
const Labels kSliceMenu = {
    "&再生", "&停止",           "-", "スクリプト表示", "日本語訳表示", "スクリプト非表示",
    "-",     "&時間-周波数表示"};
// Without the time-frequency entry and its separator.
const Labels kSpectrogramMenu = {
    "&再生", "&停止", "-", "書き取り確認", "スクリプト表示", "日本語訳表示", "スクリプト非表示"};
const Labels kRedrawOnly = {"&再描画"};

TEST(ContextMenus, EntriesByCanvasViewAndSize) {
    CanvasHost upper(300, 60);
    std::unique_ptr<wxMenu> menu(upper.canvas->MakeWavePopup());
    EXPECT_EQ(LabelsOf(menu.get()), kWaveMenu);
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        EXPECT_TRUE(item->IsEnabled());
        EXPECT_FALSE(item->IsCheckable());
        EXPECT_TRUE(item->GetHelp().empty());
    }
    upper.Resize(320, 60);
    menu.reset(upper.canvas->MakeWavePopup());
    EXPECT_EQ(LabelsOf(menu.get()), kRedrawOnly);
    // The redraw-only entry has id 14, the id that the next test maps to the redraw request.
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), 14);

    CanvasHost lower(300, 100, true);
    std::vector<double> slice(64, -40.0);
    lower.canvas->SetSliceData(slice.data(), 64, 0, 64, -80.0, 0.0);
    menu.reset(lower.canvas->MakeAnalysisPopup());
    EXPECT_EQ(LabelsOf(menu.get()), kSliceMenu);
    std::vector<double> map(4 * 64, -40.0);
    lower.canvas->SetSpectrogramScale(8000, 0, 4000);
    lower.canvas->SetSpectrogramData(map.data(), 4, 64, 8000, 100, 0, 4000, -80.0, 0.0);
    menu.reset(lower.canvas->MakeAnalysisPopup());
    EXPECT_EQ(LabelsOf(menu.get()), kSpectrogramMenu);
    lower.Resize(300, 120);
    menu.reset(lower.canvas->MakeAnalysisPopup());
    EXPECT_EQ(LabelsOf(menu.get()), kRedrawOnly);
}

TEST(ContextMenus, EachEntrySendsItsRequest) {
    CanvasHost host(300, 60);
    // Menu ids and the request each must send; every ProcessEvent has to add exactly one request,
    // as the final count checks.
    const std::pair<int, const char*> entries[] = {
        {12, "ProcPlay"},          {13, "ProcStop"},           {14, "ProcRedraw"},
        {20, "ProcTimeFrequency"}, {26, "ProcShowScript"},     {27, "ProcShowTranslation"},
        {28, "ProcHideScript"},    {29, "ProcCheckDictation"},
    };
    for (const auto& [id, request] : entries) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(host.canvas);
        host.canvas->GetEventHandler()->ProcessEvent(event);
        ASSERT_FALSE(host.listener.requests.empty());
        EXPECT_EQ(host.listener.requests.back(), request) << id;
    }
    EXPECT_EQ(host.listener.requests.size(), std::size(entries));
}

class PopupClickTest : public testing::Test {
protected:
    // Enabling the mouse and raising the window let real right clicks reach the canvas.
    void SetUp() override {
        wave.assign(2000, 0.0);
        upper.canvas->SetWaveData(wave.data(), 2000, 1.0, -1.0);
        upper.canvas->m_mouseEnabled = true;
        upper.frame->Raise();
        PumpEvents(100);
    }
    CanvasHost upper{400, 80};
    std::vector<double> wave;
};

TEST_F(PopupClickTest, RightClickOpensTheMenuAndTheChosenEntrySendsItsRequest) {
    // Index 1 chooses the second entry, the stop entry.
    const Labels opened = RightClickAndChoose(upper.canvas, 200, 40, 1); // "&停止"
    EXPECT_EQ(opened, kWaveMenu);
    EXPECT_EQ(upper.listener.requests, (std::vector<std::string>{"ProcStop"}));
}

TEST_F(PopupClickTest, DismissedMenuSendsNothing) {
    // -1 dismisses the menu without choosing an entry.
    const Labels opened = RightClickAndChoose(upper.canvas, 200, 40, -1);
    EXPECT_EQ(opened, kWaveMenu);
    EXPECT_TRUE(upper.listener.requests.empty());
}

} // namespace
