// MyFrame: the main window, the hub that owns the recording, the work memory, the canvases,
// the timers and the day's phrase; what it knows of the recording's words, sentences and
// takes is its session's (src/session), which it shows through its views.
#pragma once

#include <wx/wx.h>
#include <wx/progdlg.h>
#include <wx/thread.h>

#include <memory>
#include <string>
#include <vector>

#include "core/sentences/RecordingOverview.h"
#include "gui/RunState.h"
#include "gui/canvas/IProcMemoListener.h"
#include "gui/frame/MyFrameIds.h"
#include "platform/ChildProcessMemory.h"
#include "platform/Download.h"
#include "platform/WorkingFolder.h"
#include "session/ReviewRound.h"
#include "session/ScoreBook.h"
#include "session/WordTrack.h"

class CWavPara;
struct LibraryEntry;
struct Material;
struct RecordingLoad;
class CWorkMemory;
class KeyRepeatFilter;
class LboxLogger;
class OverviewBar;
class SentenceTrack;
class SentenceView;
class myCanvasPanel;
class SoundPlayer;
struct PlayPosition;
class VoiceRecorder;
class ShadowCoach;
class ShadowView;
struct ShadowResult;
struct PracticeInputs;

class MyFrame : public wxFrame, public IProcMemoListener {
public:
    // runLock: the application's lock that lets one analysis run at a time (MyApp::m_runLock),
    // held from the start of a run until its end event.
    MyFrame(const wxString& title, wxCriticalSection& runLock);
    ~MyFrame() override;

    // Opens file, or fetches the day's phrase without one (unless fetchWithoutFile is false).
    void StartUp(const wxString& file, bool fetchWithoutFile = true);
    void OnReload(wxCommandEvent& event);

    // Shell handlers.
    void OnQuit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OpenMakerPage(wxCommandEvent& event);
    void OnSettings(wxCommandEvent& event); // "設定"
    void OnFrameSize(wxSizeEvent& event);

    // Daily phrase, dictation and saving.
    bool FetchTodaysPhrase();
    DownloadLimits m_downloadLimits; // of the fetch's downloads (the tests shorten the stall)
    void OpenPhrasePage(wxCommandEvent& event);
    void ShowScript();
    void ShowTranslation();
    void HideScript();
    void CheckDictation();
    void SaveTodaysData(wxCommandEvent& event);

    // Recording, analysis run, live slice.
    void LoadRecording(); // m_wavPath, replacing the current recording even when refused
    // Reads path into wave on a worker while the window repaints (the current recording is
    // untouched), logging the reader's lines; overview: the same pass's overview, if given.
    RecordingLoad ReadRecording(const wxString& path, std::unique_ptr<CWavPara>& wave,
                                RecordingOverview* overview = nullptr);
    // wave becomes the current recording; unless refused, with the load defaults applied.
    void TakeRecording(std::unique_ptr<CWavPara> wave, RecordingLoad& load);
    // A new recording or sentence: its words, check, answer and score were the one before's.
    void OnRecordingReplaced();
    bool MakePlayImage(SoundPlayer* sound);
    void startRun();
    void OnRunEvent(wxThreadEvent& event);
    void reportAfterLoad();
    void liveSlice(int position);
    void ShowTracks(myCanvasPanel* canvas); // the last completed run's, to a spectrogram
    bool IsRunCancelled();                  // the run under way, or the last one

    // Playback. PlayRange loops when the loop is on.
    void PlayRange();
    void StopSound();
    void OnPlayTick(wxTimerEvent& event);
    void OnPlayEnd(wxTimerEvent& event);

    // Requests of the canvases.
    void ProcPlay() override;
    void ProcStop() override;
    void ProcRedraw() override;
    void ProcTimeFrequency() override;
    void ProcShowScript() override;
    void ProcShowTranslation() override;
    void ProcHideScript() override;
    void ProcCheckDictation() override;
    void ProcPlayWord(int word, bool extend) override;

    wxPanel* m_panel = nullptr;
    wxBoxSizer* m_sizerFrame = nullptr;

    // The day's phrase. Script and translation are Shift_JIS (CP932) bytes as read from
    // the page; they are converted to Unicode only where they are shown or logged.
    std::string m_script;
    std::string m_translation;
    wxString m_saveSource; // the complete recording that saving copies; empty when none
    wxString m_phraseName;
    wxString m_saveDir;
    std::string m_dictWork;   // dictation check's working text (Shift_JIS)
    wxString m_paramReport;   // current parameter report
    wxString m_loadReport;    // load report
    wxString m_reportScratch; // report scratch

    wxTextCtrl* m_postext = nullptr;
    wxTextCtrl* m_decttext = nullptr;
    myCanvasPanel* m_canvasPanelUp = nullptr;
    myCanvasPanel* m_canvasPanel = nullptr;
    wxListBox* m_lboxLog = nullptr;
    LboxLogger* m_logTarget = nullptr;

    wxProgressDialog* m_dlgProgress = nullptr;
    RunState m_runState; // the cancel flag and the running worker, shared with the worker

    wxString m_wavPath;
    SoundPlayer* m_sound = nullptr;
    wxString m_wavName;
    wxTimer* m_refreshTimerStreamPlay = nullptr;
    wxChoice* m_hearingOrDictChoice = nullptr;
    CWavPara* m_wavePara = nullptr;
    CWorkMemory* m_workPara = nullptr;
    wxTimer* m_refreshTimer = nullptr;
    int m_playRestMs = 0;          // ms of sound left in the repetition under way
    int m_playPos = 0;             // sample of the play-position line
    wxCriticalSection m_sliceLock; // held around the live slice
    bool m_scriptShown = false;

    std::vector<unsigned char> m_playImage; // the play range as a WAV image, reused
    bool m_noAudioDeviceReported = false;   // the missing device is logged once

    bool m_recordingReady = false; // the recording is loaded, the work memory sized for it
    int m_runFrames = 0;           // frames the current run analyses
    int m_lastProgress = -1;       // percentage last shown by the progress dialog
    bool m_runActive = false;      // this window holds the application's run lock
    wxCriticalSection& m_runLock;

    int m_playSpeed = 100; // percent
    bool m_loopPlay = false;
    void ShowPlayPosition(const PlayPosition& at); // the line and live slice follow the sound
    void OnSpeedCommand(wxCommandEvent& event);
    void OnLoopCommand(wxCommandEvent& event);
    void OnDictationEnter(wxCommandEvent& event);
    std::unique_ptr<KeyRepeatFilter> m_checkKeys; // one check per press of F5 or Enter

    // Opens a WAV or MP3 file instead of the day's phrase (refused: one line, nothing changes);
    // true when its run started. Cut into sentences: at sentence (from 1; 0: the last one).
    bool OpenRecordingFile(const wxString& path, int sentence = 0);
    void OnLibrary(wxCommandEvent& event);
    bool ReportNoScript(); // true after its line when the opened recording has no script
    void RecordDictationScore(int correct, int total);
    bool m_openedWithoutScript = false; // the opened recording came without a script
    DecodedCopies m_decodedCopies;      // of opened MP3s, in the working folder
    ScoreBook m_scores;                 // history.tsv's appends and reads, its trouble said once
    // The library and the history's reviews, trouble logged; false without a program folder.
    bool ReadPracticeInputs(PracticeInputs& inputs);

    // "今日の復習": the due phrases one after another, the most overdue first.
    void OnReviewToday(wxCommandEvent& event);
    // Opens the most overdue phrase not yet offered, or says when the next review is.
    void OpenNextReview();
    // Opens entry for key (a sentence key at its sentence); true when its run started.
    bool OpenReviewed(const LibraryEntry& entry, const std::string& key);
    // The history key being practised is the one under review.
    bool IsUnderReview() const;
    // After the exercise of the phrase under review: opens the next one (Enter); false else.
    bool MoveOnInReview();
    ReviewRound m_review; // the keys offered, the one under review and its exercise
    // What the session's words, sentences and coach show through the window; made before
    // them and gone after them.
    struct SessionViews {
        std::unique_ptr<WordTrackView> words;
        std::unique_ptr<SentenceView> sentences;
        std::unique_ptr<ShadowView> shadowing;
    };
    SessionViews m_views;

    // Cuts a long recording into sentences by what lies beside base (its path without the
    // extension; opened: the file as opened); false when it stays one phrase.
    bool PrepareSentences(const std::string& base, const std::string& opened,
                          RecordingOverview overview);
    void CreateSentenceTrack(); // at the window's start
    // Sentence index (0-based) becomes the phrase and its run starts; false after its line.
    bool OpenSentence(int index);
    void OpenSentenceAt(double seconds);
    // The phrase's name in the history ("<name>#K") and when saved ("<name>-K").
    wxString HistoryName() const;
    wxString SaveName() const;
    void SaveSentence();
    wxArrayString SentenceListLines() const;
    void OnNextSentence(wxCommandEvent& event);
    void OnPreviousSentence(wxCommandEvent& event);
    void OnSentenceList(wxCommandEvent& event);
    std::unique_ptr<SentenceTrack> m_sentenceTrack;
    OverviewBar* m_overviewBar = nullptr;

    // Shadowing: the microphone and the countdown are the window's, the takes the coach's.
    void OnShadowRecord(wxCommandEvent& event);
    void OnPlayOwnVoice(wxCommandEvent& event);
    void OnShadowTick(wxTimerEvent& event);
    void OnPlayModelThenOwnVoice(wxCommandEvent& event);
    void OnShadowWithModel(wxCommandEvent& event);
    void OnShadowTakes(wxCommandEvent& event);
    void ChooseTake(const std::string& file); // the take "自分の声を再生" plays, played now
    bool DeleteTake(const std::string& file); // true when the take's file is gone
    bool EndShadowRecording(); // "||" (F10) while recording: analysed now; false when not
    bool IsShadowRecording() const;
    bool IsShadowAnalysing() const;
    ShadowCoach& Shadowing() const;
    void EndShadowing(); // lets go of the recorder before the window goes
    void RecordScore(int score, int total, const char* kind);
    VoiceRecorder* m_recorder = nullptr; // while recording
    wxTimer* m_shadowTimer = nullptr;    // the countdown while recording
    class ShadowingView;                 // the coach's view of this window (MyFrameShadowing.cpp)
    void CreateShadowCoach();            // at the window's start
    std::unique_ptr<ShadowCoach> m_coach;
    bool m_playingWithoutLine = false; // one's voice or the missed words: no play line

    // The script's words: the track's, shown and played by MyFrameWords.cpp.
    void StartWordAlignment();
    void OnNextWord(wxCommandEvent& event);
    void OnPreviousWord(wxCommandEvent& event);
    void OnMissedWords(wxCommandEvent& event);
    void OnMissedWordsKey(wxKeyEvent& event); // Ctrl+M, before the text control sees Enter
    class WordsView;                          // the track's view of this window (MyFrameWords.cpp)
    void CreateWordTrack();                   // at the window's start
    std::unique_ptr<WordTrack> m_words;

private:
    void ShowComparisonWords();
    std::vector<std::string> ComparisonWordLines(const ShadowComparison& comparison) const;
    CurvePlace ComparisonCurvePlace() const;
    SampleRange CanvasPlayRange() const;
    void PlayWords(SampleRange samples);
    void CancelRun();
    void WaitForWorker();
    void WaitUntilWorkerGone();
    void EndRun();
    void UpdateRunProgress(int percent);
    void ShowRunResult();
    void ShowSlice();
    void StartPlay(bool loop);
    bool IsListeningMode() const;
    void RepaintCanvases();
    void EndPositionDisplay();
    void ReportNoAudioDevice();

    void CreateControls();
    void LayOutControls();
    void CreateMenus();
    void CreateStatusLine();

    // Practice controls.
    void ShowPracticeState();

    // Shadowing.
    void FinishShadowRecording();
    void ShowShadowResult(const ShadowResult& result);
    void PlayOwnSamples(const std::vector<int16_t>& samples, int rate);

    // Command-table wrappers around the operations above.
    void OnSaveCommand(wxCommandEvent& event);
    void OnShowScriptCommand(wxCommandEvent& event);
    void OnShowTranslationCommand(wxCommandEvent& event);
    void OnHideScriptCommand(wxCommandEvent& event);
    void OnCheckDictationCommand(wxCommandEvent& event);
    void OnPlayCommand(wxCommandEvent& event);
    void OnStopCommand(wxCommandEvent& event);

    // Own material and the practice library.
    wxString DecodeIntoWorkingFolder(const std::string& mp3);
    void TakeOpenedMaterial(const Material& material, const wxString& wavPath,
                            const std::string& programFolder);

    // The run's large buffers kept out of forked tools until the work memory may free them.
    void KeepRunBuffersOutOfChildren();
    ChildProcessExclusion m_runBuffersOutOfChildren;

    wxDECLARE_EVENT_TABLE();
};
