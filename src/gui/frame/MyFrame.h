// MyFrame: the main window, the hub that owns the
// recording, the work memory, the canvases, the timers and the day's phrase.
#pragma once

#include <wx/wx.h>
#include <wx/progdlg.h>
#include <wx/thread.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/sentences/RecordingOverview.h"
#include "core/sentences/Sentence.h"
#include "core/shadowing/ShadowComparison.h"
#include "core/words/ScriptWords.h"
#include "core/words/WordAlignment.h"
#include "core/words/WordSteps.h"
#include "core/words/WordStrip.h"
#include "gui/RunState.h"
#include "gui/canvas/IProcMemoListener.h"
#include "platform/ChildProcessMemory.h"
#include "platform/Download.h"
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

// Command ids of the main window.
enum {
    ID_RELOAD = 5016,
    ID_SAVE_BUTTON = 5018,
    ID_SAVE = 5019,
    ID_SHOW_SCRIPT = 5020,
    ID_SHOW_TRANSLATION = 5021,
    ID_HIDE_SCRIPT = 5022,
    ID_CHECK_DICTATION = 5023,
    ID_MAKER_PAGE = 5024,
    ID_PHRASE_PAGE = 5025,
    ID_SHOW_SCRIPT_BUTTON = 5026,
    ID_SHOW_TRANSLATION_BUTTON = 5027,
    ID_HIDE_SCRIPT_BUTTON = 5028,
    ID_CHECK_DICTATION_BUTTON = 5029,
    ID_PLAY = 5030,
    ID_STOP = 5031,
    ID_PLAY_BUTTON = 5051,
    ID_STOP_BUTTON = 5053,
    ID_PLAY_TICK_TIMER = 5064,
    ID_PLAY_END_TIMER = 5065,

    // Practice controls: the speeds in the order of kPlaySpeeds, then the loop.
    ID_SPEED_100 = 5100,
    ID_SPEED_90 = 5101,
    ID_SPEED_75 = 5102,
    ID_SPEED_60 = 5103,
    ID_SPEED_50 = 5104,
    ID_LOOP_PLAY = 5105,
    // Word by word (the "練習" menu).
    ID_NEXT_WORD = 5106,
    ID_PREVIOUS_WORD = 5107,
    ID_MISSED_WORDS = 5108,

    // Own material and the practice library (5120-5139; the dialog's own in LibraryDialog.h).
    ID_LIBRARY = 5120,
    ID_SETTINGS = 5121,
    ID_REVIEW_TODAY = 5130,

    // A long recording's sentences (5160-5169).
    ID_NEXT_SENTENCE = 5160,
    ID_PREVIOUS_SENTENCE = 5161,
    ID_SENTENCE_LIST = 5162,

    // Shadowing (5140-5159).
    ID_SHADOW_RECORD = 5140,
    ID_PLAY_OWN_VOICE = 5141,
    ID_SHADOW_TICK_TIMER = 5142,
    ID_PLAY_MODEL_THEN_OWN = 5143,
    ID_SHADOW_TAKES = 5144,
    ID_SHADOW_WITH_MODEL = 5145,
};

// Fields of the status bar: menu help and the recording's countdown, the last score, the
// practice controls that are on (a slower speed, the loop), the reviews left today, the
// credit line.
enum {
    kStatusHelp = 0,
    kStatusScore = 1,
    kStatusPractice = 2,
    kStatusReview = 3,
    kStatusCredit = 4,
    kStatusFieldCount = 5,
};

class MyFrame : public wxFrame, public IProcMemoListener {
public:
    // runLock: the application's lock that lets one analysis run at a time (MyApp::m_runLock),
    // held from the start of a run until its end event.
    MyFrame(const wxString& title, wxCriticalSection& runLock);
    ~MyFrame() override;

    // Start-up and reload. file: the recording to open instead of fetching the day's phrase;
    // without one, the phrase is fetched unless fetchWithoutFile is false (a file was named
    // that cannot be opened).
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
    // Reads path into a new recording in wave, logging the reader's lines; the current
    // recording is untouched. The scan runs on a worker while the window repaints.
    // overview, when given, receives the whole recording's overview made in the same pass.
    RecordingLoad ReadRecording(const wxString& path, std::unique_ptr<CWavPara>& wave,
                                RecordingOverview* overview = nullptr);
    // wave (read by ReadRecording) becomes the current recording; unless refused, with the
    // load defaults applied and the first slice shown.
    void TakeRecording(std::unique_ptr<CWavPara> wave, RecordingLoad& load);
    // Drops what was known of the phrase before (its words, the check, the answer, the score):
    // a new recording or another sentence.
    void OnRecordingReplaced();
    bool MakePlayImage(SoundPlayer* sound);
    void startRun();
    void OnRunEvent(wxThreadEvent& event);
    void reportAfterLoad();
    void liveSlice(int position);
    // Hands the tracks of the last completed run to a canvas showing the spectrogram.
    void ShowTracks(myCanvasPanel* canvas);

    // Whether the run under way (or the last one) was cancelled.
    bool IsRunCancelled();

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

    // Loading, analysis run and playback.
    // The current recording is loaded and the work memory is sized for it.
    bool m_recordingReady = false;
    int m_runFrames = 0;      // frames the current run analyses
    int m_lastProgress = -1;  // percentage last shown by the progress dialog
    bool m_runActive = false; // this window holds the application's run lock
    wxCriticalSection& m_runLock;

    // Practice controls: the playback speed (percent), the loop, the dictation line's Enter.
    int m_playSpeed = 100;
    bool m_loopPlay = false;
    // Moves the line (and the live slice) to where the sound stands; the play tick's work.
    void ShowPlayPosition(const PlayPosition& at);
    void OnSpeedCommand(wxCommandEvent& event);
    void OnLoopCommand(wxCommandEvent& event);
    void OnDictationEnter(wxCommandEvent& event);
    std::unique_ptr<KeyRepeatFilter> m_checkKeys; // one check per press of F5 or Enter

    // Own material and the practice library.
    // Opens a WAV or MP3 file instead of the day's phrase; true when it loaded and the run
    // started. Refusals are logged in one line and change nothing.
    // A recording cut into sentences opens at sentence (from 1), or with 0 (or a number it
    // does not have) at the one last practised.
    bool OpenRecordingFile(const wxString& path, int sentence = 0);
    void OnLibrary(wxCommandEvent& event);
    // Logs that the opened recording has no script; true then, and the command stops.
    bool ReportNoScript();
    void RecordDictationScore(int correct, int total);
    bool m_openedWithoutScript = false; // the opened recording came without a script
    wxString m_workingWav;              // an opened MP3's decoded copy, or empty
    int m_decodedCount = 0;             // names each decoded copy anew
    bool m_historyReadReported = false; // history.tsv's trouble is logged once
    bool m_historyWriteReported = false;
    // Reads the library and the history's reviews, logging trouble; false when there is no
    // program folder.
    bool ReadPracticeInputs(PracticeInputs& inputs);

    // "今日の復習": the due phrases one after another, the most overdue first.
    void OnReviewToday(wxCommandEvent& event);
    // Opens the most overdue phrase not yet offered since "今日の復習", or says when the next
    // review is; after an exercise on the phrase under review, Enter or Ctrl+T opens it.
    void OpenNextReview();
    // Opens entry for key: a sentence key "<name>#K" at sentence K, at once when the recording
    // is the current one; true when its run started.
    bool OpenReviewed(const LibraryEntry& entry, const std::string& key);
    // The history key being practised is the one under review.
    bool IsUnderReview() const;
    // After the exercise of the phrase under review: opens the next one (Enter); false else.
    bool MoveOnInReview();
    std::string m_reviewKey;                  // the key under review (the history's name of
                                              // what opened for it); empty when none
    std::vector<std::string> m_reviewOffered; // keys opened since "今日の復習"
    // The phrase under review has been exercised: its result stays shown until Enter in the
    // dictation line or Ctrl+T opens the next one.
    bool m_reviewExercised = false;

    // A long recording, sentence by sentence (the session's SentenceTrack): after a load,
    // cuts the recording (its overview from the load's scan) into sentences (subtitles,
    // transcript or pauses beside base, the recording's path without its extension; opened:
    // the file as opened, an MP3 undecoded); false when it stays one phrase.
    bool PrepareSentences(const std::string& base, const std::string& opened,
                          RecordingOverview overview);
    void CreateSentenceTrack(); // at the window's start
    // Makes sentence index (0-based) the current phrase and starts its run; false (after
    // its line) when it cannot.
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
    std::unique_ptr<SentenceView> m_sentenceView; // the frame's status line, bar and log
    std::unique_ptr<SentenceTrack> m_sentenceTrack;
    OverviewBar* m_overviewBar = nullptr;

    // Shadowing: the microphone and the countdown are the window's; the takes, their analysis
    // and comparison, saving and the take index are the coach's (session/ShadowCoach.h).
    void OnShadowRecord(wxCommandEvent& event);
    void OnPlayOwnVoice(wxCommandEvent& event);
    void OnShadowTick(wxTimerEvent& event);
    void OnPlayModelThenOwnVoice(wxCommandEvent& event);
    void OnShadowWithModel(wxCommandEvent& event);
    void OnShadowTakes(wxCommandEvent& event);
    // Makes the take in `file` (beside the phrase) the one "自分の声を再生" plays, and plays it.
    void ChooseTake(const std::string& file);
    // Deletes the take's file (and forgets it when it is the chosen one); true when it is gone.
    bool DeleteTake(const std::string& file);
    // Ends a recording under way early ("||", F10) and goes on to its analysis; false when
    // nothing is being recorded.
    bool EndShadowRecording();
    bool IsShadowRecording() const;
    // A take's analysis is under way.
    bool IsShadowAnalysing() const;
    // The coach, made with the window.
    ShadowCoach& Shadowing() const;
    // Lets go of the recorder: before the window goes (the coach goes with the window, its
    // analysis joined).
    void EndShadowing();
    void RecordScore(int score, int total, const char* kind);
    VoiceRecorder* m_recorder = nullptr; // while recording
    wxTimer* m_shadowTimer = nullptr;    // the countdown while recording
    class ShadowingView;                 // the coach's view of this window (MyFrameShadowing.cpp)
    void CreateShadowCoach();            // at the window's start
    std::unique_ptr<ShadowView> m_shadowView;
    std::unique_ptr<ShadowCoach> m_coach;
    bool m_playingWithoutLine = false; // the sound that plays is not the play range (one's
                                       // own voice, the missed words): no play line

    // The words of the script in the recording: the track holds them (aligned on its job after
    // each analysis, shown as the strip on the waveform, played word by word); the window's
    // side of them is in MyFrameWords.cpp.
    void StartWordAlignment();
    void OnNextWord(wxCommandEvent& event);
    void OnPreviousWord(wxCommandEvent& event);
    void OnMissedWords(wxCommandEvent& event);
    // Ctrl+M is the dictation line's Enter to a text control: taken here before it gets there.
    void OnMissedWordsKey(wxKeyEvent& event);
    class WordsView;        // the track's view of this window (MyFrameWords.cpp)
    void CreateWordTrack(); // at the window's start
    std::unique_ptr<WordTrackView> m_wordView;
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

    // Reload speed: the run's large buffers kept out of the forked tools, until the work
    // memory may free them (a load, the end of the window).
    void KeepRunBuffersOutOfChildren();
    ChildProcessExclusion m_runBuffersOutOfChildren;

    wxDECLARE_EVENT_TABLE();
};
