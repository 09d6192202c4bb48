// ShadowCoach: the shadowing exercises on the recording in front of the learner. The learner
// repeats the play range (the model) into the microphone, alone or while the model plays
// ("同時に録音"); the take is analysed as the model was on a BackgroundJob, compared with the
// model's tracks, told in the log (the score or why there is none, the advice, the words), and
// saved beside the phrase with its score in the phrase's take index unless no voice was heard
// in it. It keeps one's own voice (the last take, or one chosen from the takes beside the
// phrase) for playing back.
//
// The microphone, the countdown and the speaker are the window's: it starts and stops the
// recorder and hands the coach the samples. Lines and results reach the window through a
// ShadowView. Threads: every call, and every call of the view, on the owner's thread (the
// thread of the HandBack); only the analysis runs on the job's worker.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/shadowing/ShadowComparison.h"
#include "core/shadowing/ShadowTakes.h"
#include "core/shadowing/ShadowTrack.h"
#include "session/BackgroundJob.h"

class CWorkMemory;

// The model a take is compared with: the run's tracks of the play range.
struct ShadowModel {
    ShadowTrack track;
    double frameSeconds = 0.0; // the frame interval I / SampleFreq
    int firstFrame = 0;        // the run frame of the track's (and the curves') entry 0
    int interval = 0;          // the run's frame grid: I and N in samples
    int frameLength = 0;
};

// The model of the play range playStart ... playStart + playLength - 1 (samples from the start
// of the analysed span) of a completed run in work, at sampleRate.
ShadowModel ShadowModelOfRun(const CWorkMemory& work, int sampleRate, int playStart,
                             int playLength);

// How a take came out.
enum ShadowOutcome {
    kTakeScored = 0,        // scored on the whole model
    kTakeHalf = 1,          // scored on the part said: it stopped early
    kTakeOtherSentence = 2, // something else was said: no score
    kTakeNoVoice = 3,       // no voice heard: no score, not saved
    kTakeNotCompared = 4,   // not analysed, or the model cannot be compared with: no score
};

struct ShadowResult {
    int outcome = kTakeNotCompared;
    ShadowComparison comparison;
    std::string line;                // the score line, or why there is no score (UTF-8)
    std::vector<std::string> advice; // the advice lines, in the log's order
    std::vector<std::string> words;  // the per-word lines, in the log's order
    bool Scored() const { return outcome == kTakeScored || outcome == kTakeHalf; }
};

// The lowercase name of an outcome: "scored", "half", "other-sentence", "no-voice",
// "not-compared".
const char* ShadowOutcomeName(int outcome);

// What the coach tells the window (or a test, or the batch tool). Called on the owner's thread.
class ShadowView {
public:
    virtual ~ShadowView() = default;
    // One line for the log, UTF-8.
    virtual void Log(const std::string& utf8) = 0;
    // The per-word lines of a scored comparison (the words belong to the window's recording),
    // logged after the advice; none when there are no words.
    virtual std::vector<std::string> WordLines(const ShadowComparison& comparison) = 0;
    // A take's analysis is over: its lines are logged, the take saved when it is kept. For a
    // scored one the window shows result.line in the status bar and draws the coach's
    // Comparison().
    virtual void ShowResult(const ShadowResult& result) = 0;
};

class ShadowCoach {
public:
    // view and the hand-back's thread outlive the coach.
    ShadowCoach(ShadowView& view, HandBack handBack);
    ShadowCoach(const ShadowCoach&) = delete;
    ShadowCoach& operator=(const ShadowCoach&) = delete;

    // "同時に録音": the next take is recorded while the model plays.
    void SetRecordWithModel(bool on) { m_recordWithModel = on; }
    // The window's microphone has started on model: logs the line that asks the learner to
    // speak (after the model, or with it).
    void StartTake(ShadowModel model);
    // The take under way started with the model playing.
    bool RecordingWithModel() const { return m_recordingWithModel; }
    // While recording with the model: SDL's counts at one instant, the capture samples recorded
    // and the model's samples played. The first count after the model sounded fixes the
    // capture samples taken before it (CaptureLead, -1 until then).
    void MeasureCaptureLead(int recorded, int64_t played);
    int CaptureLead() const { return m_captureLead; }
    // The window's microphone has stopped: logs the take's length, takes off the capture lead
    // of a take with the model, and analyses the rest (AnalyseTake) as a take of phrase
    // phraseName, named by the time now. False when nothing is left or it cannot be analysed.
    bool FinishTake(std::vector<int16_t> samples, int rate, const std::string& phraseName);

    // The model the next take is compared with.
    void SetModel(ShadowModel model) { m_model = std::move(model); }
    const ShadowModel& Model() const { return m_model; }
    // samples (at rate) become one's own voice and are analysed on the job; once analysed the
    // take is saved beside phrase phraseName in the program folder as
    // "<phraseName>.shadow.<stamp>.wav" (stamp yyyymmdd-hhmmss), not when the name is "" or
    // one the save refuses. A newer take drops the analysis of an older one. False (after its
    // line) when the take cannot be analysed; it is then saved all the same.
    bool AnalyseTake(std::vector<int16_t> samples, int rate, const std::string& phraseName,
                     const std::string& stamp);
    // A take's analysis is under way.
    bool Analysing() const { return m_job.Busy(); }
    // The last scored comparison, drawn by the window.
    const ShadowComparison& Comparison() const { return m_comparison; }

    // One's own voice: the last take, or the take chosen; empty when none.
    const std::vector<int16_t>& OwnVoice() const { return m_ownVoice; }
    int OwnVoiceRate() const { return m_ownVoiceRate; }
    // The take's file beside the phrase it was read from or saved to; "" when none.
    const std::string& OwnVoiceFile() const { return m_ownVoiceFile; }

    // "録音の一覧": the takes of phrase phraseName beside it in the program folder, newest first,
    // with their scores from the take index. False (after its line) when the phrase has no
    // name or there is no program folder; folders and indexes that cannot be read are logged
    // and read as empty.
    bool ListTakes(const std::string& phraseName, std::vector<ShadowTake>& takes);
    // Makes the take file (beside the phrase) one's own voice; false after its line.
    bool ChooseTake(const std::string& file);
    // Deletes the take file, forgetting one's own voice when it is that take; false after its
    // line when the file stays.
    bool DeleteTake(const std::string& file);

private:
    struct Take;
    struct Analysed;
    void FinishAnalysis(const Analysed& analysed);
    void SaveTake(const Take& take, int score);

    ShadowView& m_view;
    ShadowModel m_model;
    bool m_recordWithModel = false;
    bool m_recordingWithModel = false;
    int m_captureLead = -1;
    std::vector<int16_t> m_ownVoice;
    int m_ownVoiceRate = 0;
    std::string m_ownVoiceFile;
    int m_takeNumber = 0; // counts the takes that became one's own voice
    ShadowComparison m_comparison;
    BackgroundJob m_job; // last: joined before the members its results use go
};
