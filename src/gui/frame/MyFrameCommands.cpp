// The main window's command table, the shell's own handlers (about, the two web pages, the
// settings) and the requests of the canvases.
#include "gui/frame/MyFrame.h"

#include "core/wave/CWavPara.h"
#include "gui/MyWorkerThread.h"
#include "gui/SettingsDialog.h"
#include "gui/canvas/myCanvasPanel.h"
#include "platform/PhraseUrls.h"
#include "platform/FileNameText.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/StateFile.h"

// Maps each command id to its handler. Several commands reach one handler from both a menu item
// and a button, such as ID_SAVE and ID_SAVE_BUTTON going to OnSaveCommand. EVT_MENU_RANGE sends
// all five speed ids (5100 to 5104) to OnSpeedCommand. EVT_TEXT_ENTER with wxID_ANY catches Enter
// from any text control, so OnDictationEnter checks which control sent it.
wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
    EVT_MENU(wxID_EXIT, MyFrame::OnQuit)
    EVT_MENU(wxID_ABOUT, MyFrame::OnAbout)
    EVT_SIZE(MyFrame::OnFrameSize)
    EVT_BUTTON(ID_RELOAD, MyFrame::OnReload)
    EVT_BUTTON(ID_SAVE_BUTTON, MyFrame::OnSaveCommand)
    EVT_MENU(ID_SAVE, MyFrame::OnSaveCommand)
    EVT_MENU(ID_SHOW_SCRIPT, MyFrame::OnShowScriptCommand)
    EVT_MENU(ID_SHOW_TRANSLATION, MyFrame::OnShowTranslationCommand)
    EVT_MENU(ID_HIDE_SCRIPT, MyFrame::OnHideScriptCommand)
    EVT_MENU(ID_CHECK_DICTATION, MyFrame::OnCheckDictationCommand)
    EVT_MENU(ID_MAKER_PAGE, MyFrame::OpenMakerPage)
    EVT_MENU(ID_SETTINGS, MyFrame::OnSettings)
    EVT_MENU(ID_PHRASE_PAGE, MyFrame::OpenPhrasePage)
    EVT_BUTTON(ID_SHOW_SCRIPT_BUTTON, MyFrame::OnShowScriptCommand)
    EVT_BUTTON(ID_SHOW_TRANSLATION_BUTTON, MyFrame::OnShowTranslationCommand)
    EVT_BUTTON(ID_HIDE_SCRIPT_BUTTON, MyFrame::OnHideScriptCommand)
    EVT_BUTTON(ID_CHECK_DICTATION_BUTTON, MyFrame::OnCheckDictationCommand)
    EVT_MENU(ID_PLAY, MyFrame::OnPlayCommand)
    EVT_MENU(ID_STOP, MyFrame::OnStopCommand)
    EVT_BUTTON(ID_PLAY_BUTTON, MyFrame::OnPlayCommand)
    EVT_BUTTON(ID_STOP_BUTTON, MyFrame::OnStopCommand)
    EVT_THREAD(ID_RUN_EVENT, MyFrame::OnRunEvent)
    EVT_TIMER(ID_PLAY_TICK_TIMER, MyFrame::OnPlayTick)
    EVT_TIMER(ID_PLAY_END_TIMER, MyFrame::OnPlayEnd)
    EVT_MENU_RANGE(ID_SPEED_100, ID_SPEED_50, MyFrame::OnSpeedCommand)
    EVT_MENU(ID_LOOP_PLAY, MyFrame::OnLoopCommand)
    EVT_MENU(ID_NEXT_WORD, MyFrame::OnNextWord)
    EVT_MENU(ID_PREVIOUS_WORD, MyFrame::OnPreviousWord)
    EVT_MENU(ID_MISSED_WORDS, MyFrame::OnMissedWords)
    EVT_CHAR_HOOK(MyFrame::OnMissedWordsKey)
    EVT_MENU(ID_NEXT_SENTENCE, MyFrame::OnNextSentence)
    EVT_MENU(ID_PREVIOUS_SENTENCE, MyFrame::OnPreviousSentence)
    EVT_MENU(ID_SENTENCE_LIST, MyFrame::OnSentenceList)
    EVT_TEXT_ENTER(wxID_ANY, MyFrame::OnDictationEnter)
    EVT_MENU(ID_LIBRARY, MyFrame::OnLibrary)
    EVT_MENU(ID_REVIEW_TODAY, MyFrame::OnReviewToday)
    EVT_MENU(ID_SHADOW_RECORD, MyFrame::OnShadowRecord)
    EVT_MENU(ID_PLAY_OWN_VOICE, MyFrame::OnPlayOwnVoice)
    EVT_TIMER(ID_SHADOW_TICK_TIMER, MyFrame::OnShadowTick)
    EVT_MENU(ID_PLAY_MODEL_THEN_OWN, MyFrame::OnPlayModelThenOwnVoice)
    EVT_MENU(ID_SHADOW_WITH_MODEL, MyFrame::OnShadowWithModel)
    EVT_MENU(ID_SHADOW_TAKES, MyFrame::OnShadowTakes)
wxEND_EVENT_TABLE()

void MyFrame::OnQuit(wxCommandEvent&) {
    // Passing true forces the close, so close handlers are told the close cannot be vetoed.
    Close(true);
}

void MyFrame::OnAbout(wxCommandEvent&) {
    // The %s is filled with the running system's description from wxGetOsDescription.
    const wxString text = wxString::Format("Welcome to Sorvanta Ver. 2.0 ! \n\nThis is the "
                                           "application of wideband phase restoration.\nrunning "
                                           "under %s.",
                                           wxGetOsDescription());
    wxMessageBox(text, "About Sound Spectrogram with wideband phase restoration",
                 wxOK | wxICON_INFORMATION, this);
}

namespace {
// Opens the address in the default browser. A failure is only logged, so the user sees no dialog.
void openInBrowser(const std::string& address) {
    const wxString url = wxString::FromUTF8(address);
    if (!wxLaunchDefaultBrowser(url, 0))
        wxLogMessage("Failed to open URL \"%s\"", url);
}
} // namespace

void MyFrame::OpenMakerPage(wxCommandEvent&) {
    openInBrowser(MakerUrl());
}

void MyFrame::OnSettings(wxCommandEvent&) {
    // An empty path means there is nowhere to store settings, so the handler logs the reason and
    // returns without opening the dialog.
    const std::string stateFile = StateFilePath();
    if (stateFile.empty()) {
        wxLogMessage(wxS("設定を保存する場所がありません（HOME が設定されていません）。"));
        return;
    }
    // The dialog gets the state file's path and the program folder as display text. ShowModal
    // blocks until the dialog is closed.
    SettingsDialog dialog(this, stateFile, FileNameText(ProgramFolder()));
    dialog.ShowModal();
}

void MyFrame::OpenPhrasePage(wxCommandEvent&) {
    // FetchTodaysPhrase sets m_wavPath only after both the page and the recording have arrived.
    if (m_wavPath.empty())
        return; // nothing fetched since the start
    openInBrowser(PhrasePageUrl());
}

void MyFrame::OnFrameSize(wxSizeEvent& event) {
    // The default layout of a frame with one child: the panel fills the client area.
    event.Skip();
}

// The menu item and the button both end here and pass their event on unchanged.
void MyFrame::OnSaveCommand(wxCommandEvent& event) {
    SaveTodaysData(event);
}

void MyFrame::OnShowScriptCommand(wxCommandEvent&) {
    // ReportNoScript returning true means there is no script. The handler then stops without
    // changing m_scriptShown.
    if (ReportNoScript())
        return;
    // Only these command handlers set m_scriptShown. ProcShowScript and ProcShowTranslation show
    // the text without recording it, and CheckDictation clears the flag after a check.
    m_scriptShown = true;
    ShowScript();
}

void MyFrame::OnShowTranslationCommand(wxCommandEvent&) {
    if (ReportNoScript())
        return;
    m_scriptShown = true;
    ShowTranslation();
}

void MyFrame::OnHideScriptCommand(wxCommandEvent&) {
    // Hiding needs no script, so it runs unconditionally.
    m_scriptShown = false;
    HideScript();
}

void MyFrame::OnCheckDictationCommand(wxCommandEvent&) {
    CheckDictation();
}
void MyFrame::OnPlayCommand(wxCommandEvent&) {
    PlayRange();
}
void MyFrame::OnStopCommand(wxCommandEvent&) {
    // A running shadow recording is ended first. Playback is stopped only when EndShadowRecording
    // reports nothing to end, so one press never does both.
    if (EndShadowRecording())
        return;
    StopSound();
}

// Requests of the canvases' context menus and pointer.
void MyFrame::ProcPlay() {
    PlayRange();
}
void MyFrame::ProcStop() {
    // Same order as OnStopCommand: ending a shadow recording takes the place of stopping sound.
    if (EndShadowRecording())
        return;
    StopSound();
}
// After a window resize: refit and redraw both canvases.
void MyFrame::ProcRedraw() {
    // With no wave parameters, or a file of zero samples, nothing is redrawn and playback is left
    // running.
    if (!m_wavePara || m_wavePara->m_fileSamples == 0)
        return;
    // Playback stops before the canvases are rebuilt.
    StopSound();
    m_canvasPanelUp->RedrawWave();
    m_canvasPanel->RedrawAnalysis();
    m_canvasPanel->RefreshView();
    // Refresh(true) also erases the background, and Update paints at once instead of waiting for
    // the event loop.
    Refresh(true);
    Update();
    wxLogMessage("%s", wxS("データを再描画しました。"));
}
void MyFrame::ProcTimeFrequency() {
    // Playback stops before startRun begins the time-frequency run.
    StopSound();
    startRun();
}
void MyFrame::ProcShowScript() {
    if (ReportNoScript())
        return;
    ShowScript();
}
void MyFrame::ProcShowTranslation() {
    if (ReportNoScript())
        return;
    ShowTranslation();
}
void MyFrame::ProcHideScript() {
    HideScript();
}
void MyFrame::ProcCheckDictation() {
    CheckDictation();
}
