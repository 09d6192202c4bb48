// The main window: members, controls, sizer tree, menus and status line.
#include "gui/frame/MyFrame.h"

#include <algorithm>

#include "gui/KeyRepeatFilter.h"
#include "gui/LboxLogger.h"
#include "gui/OverviewBar.h"
#include "gui/RecordingDropTarget.h"
#include "gui/sorvanta_icon.xpm"
#include "gui/canvas/myCanvasPanel.h"
#include "platform/SoundPlayer.h"
#include "session/SentenceTrack.h"
#include "session/ShadowCoach.h"
#include "core/analysis/CWorkMemory.h"
#include "core/playback/PlaySpeed.h"
#include "core/shadowing/ShadowMessages.h"
#include "core/wave/CWavPara.h"

namespace {
// Shown in the last status field and, in full, as the status bar's tooltip, since that field can
// be narrower than the text.
const char* const kCreditLine = "Sorvanta - (c) the Sorvanta developers";

// The longest text of the score field: a shadowing score of 100 in every part.
wxString longestScoreText() {
    // A scored comparison with 100 in all four parts makes ShadowResultLine give the widest score
    // text. CreateStatusLine sizes the score field from that text.
    ShadowComparison best;
    best.status = kShadowScored;
    best.scores = {100, 100, 100, 100};
    return wxString::FromUTF8(ShadowResultLine(best));
}

// The minimum sizes of the controls were chosen for small system fonts; with GTK's larger
// fonts and paddings they would cut the Japanese labels, so a control never gets less
// than its best size.
void setMinSizeAtLeast(wxWindow* control, const wxSize& size) {
    // For example, a requested 120x20 with a best size of 140x26 gives a minimum of 140x26. Each
    // axis takes the larger value on its own.
    const wxSize best = control->GetBestSize();
    control->SetMinSize(wxSize(std::max(size.x, best.x), std::max(size.y, best.y)));
}
} // namespace

// The recording, the work memory and both timers exist before any control is made. Each timer
// notifies this window with its own id.
MyFrame::MyFrame(const wxString& title, wxCriticalSection& runLock)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
              "frame"),
      m_runLock(runLock) {
    SetIcon(wxIcon(sorvanta_icon_xpm));
    m_wavePara = new CWavPara();
    m_workPara = new CWorkMemory();
    m_refreshTimerStreamPlay = new wxTimer(this, ID_PLAY_END_TIMER);
    m_refreshTimer = new wxTimer(this, ID_PLAY_TICK_TIMER);

    // The frame's sizer must exist before CreateControls, which adds every row to it. Its minimum
    // of 600x500 later passes to the frame through SetSizeHints.
    m_sizerFrame = new wxBoxSizer(wxVERTICAL);
    m_sizerFrame->SetMinSize(600, 500);
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    // CreateControls fills the sizer before LayOutControls attaches it to the panel and fits the
    // frame.
    CreateControls();
    LayOutControls();
    CreateMenus();
    CreateStatusLine();
    CreateWordTrack();
    CreateSentenceTrack();
    CreateShadowCoach();
    // Filters F5, Enter and keypad Enter so that a key held down checks only once per press.
    m_checkKeys =
        std::make_unique<KeyRepeatFilter>(std::vector<int>{WXK_F5, WXK_RETURN, WXK_NUMPAD_ENTER});
    // The window owns the drop target. A file dropped on the window goes to OpenRecordingFile.
    SetDropTarget(
        new RecordingDropTarget(this, [this](const wxString& path) { OpenRecordingFile(path); }));
}

// The alignment, shadowing, worker and run are ended first. Only then are the timers, the sound,
// the recording and the work memory deleted.
MyFrame::~MyFrame() {
    m_sentenceTrack->CancelAlignment();
    EndShadowing();
    WaitForWorker();
    EndRun();
    delete m_dlgProgress;
    delete m_refreshTimer;
    m_refreshTimer = nullptr;
    delete m_refreshTimerStreamPlay;
    m_refreshTimerStreamPlay = nullptr;
    delete m_logTarget; // makes the previous log target active again
    m_logTarget = nullptr;
    // Playback is stopped before the player object is deleted.
    SoundPlayer::Stop();
    delete m_sound;
    delete m_wavePara;
    // The buffers are let back into forked tools before the work memory that holds them is
    // deleted.
    m_runBuffersOutOfChildren.Release();
    delete m_workPara;
}

// Controls in creation order, which is also the tab order. Sizers other than the frame's
// are built alongside, as each control is added right after it is created.
void MyFrame::CreateControls() {
    // Lays out the main box with its two buttons and the log box side by side as the top row.
    wxBoxSizer* sizerParaBtn = new wxBoxSizer(wxHORIZONTAL);
    wxStaticBox* mainBox = new wxStaticBox(m_panel, wxID_ANY, wxS("&メインパネル"),
                                           wxDefaultPosition, wxDefaultSize, 0, "groupBox");
    wxStaticBoxSizer* mainBoxSizer = new wxStaticBoxSizer(mainBox, wxVERTICAL);
    wxButton* btnRead = new wxButton(m_panel, ID_RELOAD, wxS("&再読込"), wxDefaultPosition,
                                     wxDefaultSize, 0, wxDefaultValidator, "button");
    setMinSizeAtLeast(btnRead, wxSize(120, 20));
    mainBoxSizer->Add(btnRead, 0, wxEXPAND, 0);
    wxButton* btnSave = new wxButton(m_panel, ID_SAVE_BUTTON, wxS("保存"), wxDefaultPosition,
                                     wxDefaultSize, 0, wxDefaultValidator, "button");
    setMinSizeAtLeast(btnSave, wxSize(120, 36));
    mainBoxSizer->Add(btnSave, 0, wxEXPAND, 0);
    sizerParaBtn->Add(mainBoxSizer, 0, 0, 0);

    m_postext = new wxTextCtrl(m_panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_READONLY | wxTE_CENTRE, wxDefaultValidator, "text");
    // Enter in the dictation line checks the dictation (OnDictationEnter).
    m_decttext = new wxTextCtrl(m_panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_CENTRE | wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    // The dictation line has the keyboard focus when the window opens.
    m_decttext->SetFocus();

    wxBoxSizer* sizerCtrlDectBtns = new wxBoxSizer(wxHORIZONTAL);
    const wxString modes[] = {wxS("書き取り"), wxS("聴き取り")};
    m_hearingOrDictChoice = new wxChoice(m_panel, wxID_ANY, wxDefaultPosition, wxSize(80, 18), 2,
                                         modes, 0, wxDefaultValidator, "choice");
    // Dictation, the first of the two modes, is the default.
    m_hearingOrDictChoice->SetSelection(0);
    setMinSizeAtLeast(m_hearingOrDictChoice, wxSize(80, 18));
    sizerCtrlDectBtns->Add(m_hearingOrDictChoice, 0, wxEXPAND, 0);
    struct ButtonRow {
        int id;
        const wxChar* label;
        int width;
    };
    // One button per row, left to right in this order. Each gets at least its width by 20, or its
    // best size.
    const ButtonRow buttons[] = {
        {ID_CHECK_DICTATION_BUTTON, wxS("書き取りの確認"), 100},
        {ID_SHOW_SCRIPT_BUTTON, wxS("スクリプトの表示"), 100},
        {ID_SHOW_TRANSLATION_BUTTON, wxS("日本語訳の表示"), 100},
        {ID_HIDE_SCRIPT_BUTTON, wxS("スクリプトの非表示"), 100},
        {ID_PLAY_BUTTON, wxS("|>"), 80},
        {ID_STOP_BUTTON, wxS("||"), 80},
    };
    for (const ButtonRow& row : buttons) {
        wxButton* button = new wxButton(m_panel, row.id, row.label, wxDefaultPosition,
                                        wxDefaultSize, 0, wxDefaultValidator, "button");
        setMinSizeAtLeast(button, wxSize(row.width, 20));
        sizerCtrlDectBtns->Add(button, 0, wxEXPAND, 0);
    }

    wxStaticBox* logBox = new wxStaticBox(m_panel, wxID_ANY, wxS("&ログパネル"), wxDefaultPosition,
                                          wxDefaultSize, 0, "groupBox");
    wxStaticBoxSizer* logBoxSizer = new wxStaticBoxSizer(logBox, wxVERTICAL);
    // The list box is at least 500x50, and so is its box sizer.
    m_lboxLog = new wxListBox(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                              wxDefaultValidator, "listBox");
    m_lboxLog->SetMinSize(wxSize(500, 50));
    logBoxSizer->Add(m_lboxLog, 1, wxEXPAND, 0);
    logBoxSizer->SetMinSize(500, 50);
    sizerParaBtn->Add(logBoxSizer, 0, 0, 0);

    // From here on, wxLog messages, including the canvases' lines, go to the list box. The
    // destructor deletes this target.
    m_logTarget = new LboxLogger(m_lboxLog);
    wxLog::SetActiveTarget(m_logTarget);

    // A choice on the overview bar gives seconds into the recording, which open the sentence at
    // that time.
    m_overviewBar = new OverviewBar(m_panel, [this](double seconds) { OpenSentenceAt(seconds); });
    m_canvasPanelUp = new myCanvasPanel(m_panel, this);
    // The upper canvas keeps at least 600x80 and gets no share of extra height.
    m_canvasPanelUp->SetMinSize(wxSize(600, 80));
    m_canvasPanel = new myCanvasPanel(m_panel, this);

    // The rows from top to bottom. Only the lower canvas has proportion 1, so it alone grows with
    // the window's height.
    m_sizerFrame->Add(sizerParaBtn, 0, wxEXPAND, 0);
    m_sizerFrame->Add(m_overviewBar, 0, wxEXPAND, 0);
    m_sizerFrame->Add(m_canvasPanelUp, 0, wxEXPAND, 0);
    m_sizerFrame->Add(m_postext, 0, wxEXPAND, 0);
    m_sizerFrame->Add(sizerCtrlDectBtns, 0, wxEXPAND, 0);
    m_sizerFrame->Add(m_decttext, 0, wxEXPAND, 0);
    m_sizerFrame->Add(m_canvasPanel, 1, wxEXPAND, 0);
}

void MyFrame::LayOutControls() {
    // SetSizer attaches the sizer to the panel. Fit then sizes the frame to the sizer's minimum,
    // and SetSizeHints makes that the frame's smallest size.
    m_sizerFrame->Layout();
    m_panel->SetSizer(m_sizerFrame);
    m_sizerFrame->Fit(this);
    m_sizerFrame->SetSizeHints(this);
}

// Every menu of the menu bar, all items in one place; the handlers are in the event table.
void MyFrame::CreateMenus() {
    wxMenu* fileMenu = new wxMenu;
    // The text after \t in each label is the item's shortcut, and the third argument is its help
    // text.
    fileMenu->Append(ID_LIBRARY, wxS("練習帳\tCtrl-O"), "Open a saved phrase or a recording");
    fileMenu->Append(ID_SAVE, wxS("&保存\tAlt-S"), "Save data");
    fileMenu->Append(ID_SETTINGS, wxS("設定..."), "The phrase site and the maker's page");
    fileMenu->Append(wxID_EXIT, wxS("&終了\tAlt-X"), "Quit this program");

    wxMenu* memoMenu = new wxMenu;
    memoMenu->Append(ID_CHECK_DICTATION, wxS("&書き取りを確認\tF5"), "Check Dict Result");
    memoMenu->Append(ID_SHOW_SCRIPT, wxS("&スクリプトを表示\tF6"), "Show Script");
    memoMenu->Append(ID_SHOW_TRANSLATION, wxS("&訳を表示\tF7"), "Show TransScript");
    memoMenu->Append(ID_HIDE_SCRIPT, wxS("&スクリプトを非表示\tF8"), "Hide Script");
    memoMenu->Append(ID_PLAY, wxS("&再生\tF9"), "Play sound");
    memoMenu->Append(ID_STOP, wxS("&停止\tF10"), "Stop sound");

    // The practice controls: the speeds, the loop, then shadowing.
    wxMenu* practiceMenu = new wxMenu;
    // Speed i gets id ID_SPEED_100 + i and shortcut Ctrl-(i+1). For example, i = 0 gives Ctrl-1
    // and ID_SPEED_100. The consecutive radio items form one group, so choosing one clears the
    // others.
    for (int i = 0; i < kPlaySpeedCount; ++i) {
        const wxString label = wxString::Format("%d %%\tCtrl-%d", kPlaySpeeds[i], i + 1);
        const wxString help = wxString::Format("Play at %d%% speed", kPlaySpeeds[i]);
        practiceMenu->AppendRadioItem(ID_SPEED_100 + i, label, help);
    }
    // A check item that is toggled separately from the speed group.
    practiceMenu->AppendCheckItem(ID_LOOP_PLAY, wxS("ループ再生\tCtrl-L"), "Repeat the play range");
    practiceMenu->AppendSeparator();
    practiceMenu->Append(ID_NEXT_WORD, wxS("次の語を再生\tAlt-Right"), "Play the next word");
    practiceMenu->Append(ID_PREVIOUS_WORD, wxS("前の語を再生\tAlt-Left"), "Play the word before");
    practiceMenu->Append(ID_MISSED_WORDS, wxS("聞き逃した語を再生\tCtrl-M"),
                         "Play the words the check found missing");
    practiceMenu->AppendSeparator();
    practiceMenu->Append(ID_NEXT_SENTENCE, wxS("次の文\tAlt-Down"), "Go to the next sentence");
    practiceMenu->Append(ID_PREVIOUS_SENTENCE, wxS("前の文\tAlt-Up"),
                         "Go to the previous sentence");
    practiceMenu->Append(ID_SENTENCE_LIST, wxS("文の一覧\tCtrl-J"), "List the sentences");
    practiceMenu->AppendSeparator();
    practiceMenu->Append(ID_SHADOW_RECORD, wxS("シャドーイング録音\tCtrl-R"),
                         "Record yourself repeating the play range");
    practiceMenu->Append(ID_PLAY_OWN_VOICE, wxS("自分の声を再生\tCtrl-P"),
                         "Play your last recording");
    practiceMenu->Append(ID_PLAY_MODEL_THEN_OWN, wxS("お手本と自分を続けて再生\tCtrl-Shift-P"),
                         "Play the model, then your recording");
    practiceMenu->Append(ID_SHADOW_TAKES, wxS("録音の一覧"), "List, play and delete your takes");
    practiceMenu->AppendCheckItem(ID_SHADOW_WITH_MODEL, wxS("同時に録音"),
                                  "Record while the model plays (use headphones)");
    practiceMenu->AppendSeparator();
    practiceMenu->Append(ID_REVIEW_TODAY, wxS("今日の復習\tCtrl-T"),
                         "Practise the phrases due today, the most overdue first");

    wxMenu* helpMenu = new wxMenu;
    helpMenu->Append(ID_PHRASE_PAGE, wxS("元頁の表示"), "Show src page");
    helpMenu->Append(ID_MAKER_PAGE, wxS("開発者頁の表示"), "Show dev page");
    helpMenu->Append(wxID_ABOUT, wxS("&Sorvantaについて..."), "Show about dialog");

    // The order of the Append calls is the menus' order on the bar.
    wxMenuBar* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, wxS("&ファイル"));
    menuBar->Append(memoMenu, wxS("&メモ"));
    menuBar->Append(practiceMenu, wxS("練習"));
    menuBar->Append(helpMenu, wxS("&ヘルプ"));
    SetMenuBar(menuBar);
}

void MyFrame::CreateStatusLine() {
    // Creates kStatusFieldCount fields with a size grip. The whole bar repaints on resize.
    wxStatusBar* bar = CreateStatusBar(kStatusFieldCount, wxST_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE,
                                       0, "status_line");
    // The score, the practice state and the reviews left get the width of their longest
    // text; the help (with the recording's countdown) and the credit line share the rest, two
    // to one, and the credit line is whole in the tooltip.
    const int margin = bar->GetTextExtent("MM").x;
    // The negative widths share the space left after the fixed fields, two to one. For example,
    // with 600 pixels left, the help field gets 400 and the credit field 200. Each fixed field is
    // its longest text plus the width of "MM".
    const int widths[kStatusFieldCount] = {-2, bar->GetTextExtent(longestScoreText()).x + margin,
                                           bar->GetTextExtent(wxS("速度 75%・ループ")).x + margin,
                                           bar->GetTextExtent(wxS("復習 残り 999")).x + margin, -1};
    SetStatusWidths(kStatusFieldCount, widths);
    // The credit line is placed in its own field, kStatusCredit.
    SetStatusText(kCreditLine, kStatusCredit);
    bar->SetToolTip(kCreditLine);
}
