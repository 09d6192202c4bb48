// The canvases' context menus and their handlers, which pass each choice on to the main
// window through the listener. While the picture no longer fits the window, a menu offers
// only the redraw.
#include <memory>

#include "gui/canvas/myCanvasPanel.h"

namespace {

// One row of a context menu: the command id and its label. An id of 0 makes makePopup append a
// separator and ignore the label, which is why kSeparator carries a null label.
struct PopupEntry {
    int id; // 0: a separator
    const wxChar* label;
};

// Builds a new menu in the order of the entries given. The caller owns the result, and both
// Show...Popup methods hand it to a unique_ptr.
wxMenu* makePopup(std::initializer_list<PopupEntry> entries) {
    wxMenu* menu = new wxMenu;
    for (const PopupEntry& entry : entries) {
        if (entry.id == 0)
            menu->AppendSeparator();
        else
            menu->Append(entry.id, entry.label, wxEmptyString, wxITEM_NORMAL);
    }
    return menu;
}

using C = myCanvasPanel;
// The rows the menus are built from. Each id is a constant of myCanvasPanel, reached through the
// alias C, and a row can appear in several menus.
const PopupEntry kSeparator{0, nullptr};
const PopupEntry kPlay{C::ID_CANVAS_PLAY, wxS("&再生")};
const PopupEntry kStop{C::ID_CANVAS_STOP, wxS("&停止")};
const PopupEntry kRedraw{C::ID_CANVAS_REDRAW, wxS("&再描画")};
const PopupEntry kTimeFrequency{C::ID_CANVAS_TIME_FREQUENCY, wxS("&時間-周波数表示")};
const PopupEntry kShowScript{C::ID_CANVAS_SHOW_SCRIPT, wxS("スクリプト表示")};
const PopupEntry kShowTranslation{C::ID_CANVAS_SHOW_TRANSLATION, wxS("日本語訳表示")};
const PopupEntry kHideScript{C::ID_CANVAS_HIDE_SCRIPT, wxS("スクリプト非表示")};
const PopupEntry kCheckDictation{C::ID_CANVAS_CHECK_DICTATION, wxS("書き取り確認")};
const PopupEntry kComparison{C::ID_CANVAS_COMPARISON, wxS("比較")};
const PopupEntry kSpectrogramView{C::ID_CANVAS_SPECTROGRAM_VIEW, wxS("スペクトログラム")};

// The listener is set at construction; a canvas without one is a programming error.
void forward(IProcMemoListener* listener, void (IProcMemoListener::*request)()) {
    // With a null listener the check fails and returns, so the menu choice is dropped rather than
    // called through a null pointer.
    wxCHECK_RET(listener, "m_memoListener in myCanvasPanel");
    (listener->*request)();
}

} // namespace

// While the picture no longer fits the window, only the redraw is offered, and that choice reaches
// the listener's ProcRedraw.
wxMenu* myCanvasPanel::MakeWavePopup() const {
    if (IsSizeChanged())
        return makePopup({kRedraw});
    return makePopup({kPlay, kStop, kSeparator, kCheckDictation, kShowScript, kShowTranslation,
                      kHideScript, kSeparator, kTimeFrequency});
}

// The checks run in order: size first, then the view kind, then whether m_comparison is set. For
// example, a spectrogram view without a comparison falls through to the last menu of seven rows.
wxMenu* myCanvasPanel::MakeAnalysisPopup() const {
    if (IsSizeChanged())
        return makePopup({kRedraw});
    if (m_viewKind == kViewSlice)
        return makePopup({kPlay, kStop, kSeparator, kShowScript, kShowTranslation, kHideScript,
                          kSeparator, kTimeFrequency});
    if (m_viewKind == kViewComparison)
        return makePopup({kPlay, kStop, kSeparator, kSpectrogramView});
    if (m_comparison)
        return makePopup({kPlay, kStop, kSeparator, kCheckDictation, kShowScript, kShowTranslation,
                          kHideScript, kSeparator, kComparison});
    return makePopup(
        {kPlay, kStop, kSeparator, kCheckDictation, kShowScript, kShowTranslation, kHideScript});
}

void myCanvasPanel::ShowWavePopup(const wxPoint& position) {
    // The menu is rebuilt on every right press, so it follows the current size and view kind. The
    // unique_ptr deletes it once PopupMenu has returned.
    std::unique_ptr<wxMenu> menu(MakeWavePopup());
    PopupMenu(menu.get(), position);
}

void myCanvasPanel::ShowAnalysisPopup(const wxPoint& position) {
    std::unique_ptr<wxMenu> menu(MakeAnalysisPopup());
    PopupMenu(menu.get(), position);
}

// Each handler ignores its event and calls one listener method through forward, so the null check
// sits in one place.
void myCanvasPanel::OnMenuPlay(wxCommandEvent&) {
    forward(m_memoListener, &IProcMemoListener::ProcPlay);
}
void myCanvasPanel::OnMenuStop(wxCommandEvent&) {
    forward(m_memoListener, &IProcMemoListener::ProcStop);
}
void myCanvasPanel::OnMenuRedraw(wxCommandEvent&) {
    forward(m_memoListener, &IProcMemoListener::ProcRedraw);
}
void myCanvasPanel::OnMenuTimeFrequency(wxCommandEvent&) {
    forward(m_memoListener, &IProcMemoListener::ProcTimeFrequency);
}
void myCanvasPanel::OnMenuShowScript(wxCommandEvent&) {
    forward(m_memoListener, &IProcMemoListener::ProcShowScript);
}
void myCanvasPanel::OnMenuShowTranslation(wxCommandEvent&) {
    forward(m_memoListener, &IProcMemoListener::ProcShowTranslation);
}
void myCanvasPanel::OnMenuHideScript(wxCommandEvent&) {
    forward(m_memoListener, &IProcMemoListener::ProcHideScript);
}
void myCanvasPanel::OnMenuCheckDictation(wxCommandEvent&) {
    forward(m_memoListener, &IProcMemoListener::ProcCheckDictation);
}
