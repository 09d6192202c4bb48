// SentenceTrack: the sentences of the recording in front of the learner. Cuts a long
// recording (from its subtitles, its transcript or its pauses), finds their times in the
// sound with the word aligner on a BackgroundJob (the estimate is used until they arrive),
// keeps the current sentence, names it in the history and when saved, says where to resume,
// makes the sentence list's lines and keeps the recording in sentences.tsv. The window and
// the batch tool drive the same track.
//
// Indexes are 0-based everywhere in this interface; the sentence's number K (from 1), which
// the learner sees and the history keeps as "<name>#K", is made in one place (Number).
// Threads: every member on the owner's thread (the one its HandBack runs functions on). The
// view is told only from there. Messages are UTF-8 and go to the view's Log, one line each.
#pragma once

#include <string>
#include <vector>

#include "core/library/ScoreHistory.h"
#include "core/library/SentenceRecordings.h"
#include "core/sentences/RecordingOverview.h"
#include "core/sentences/Sentence.h"
#include "session/BackgroundJob.h"
#include "session/SentenceInputs.h"

struct SentenceAlignment;

// What the track shows: the window's status line and overview bar and its log.
class SentenceView {
public:
    virtual ~SentenceView() = default;
    // The alignment's progress; empty clears it.
    virtual void ShowProgress(const std::string& text) = 0;
    // The whole recording's overview bar; nullptr hides it. The overview stays valid until
    // the next call.
    virtual void ShowOverview(const RecordingOverview* overview) = 0;
    // The current sentence on the overview bar, in seconds.
    virtual void MarkSentence(double start, double end) = 0;
    virtual void Log(const std::string& utf8) = 0;
};

// How a sentence's times were found.
enum SentenceTiming {
    kTimingEstimated = 0, // from the pauses, or a transcript laid over them
    kTimingCue = 1,       // a subtitle cue's
    kTimingAligned = 2,   // its own words found by the aligner
};
// "estimated", "cue", "aligned".
const char* SentenceTimingName(int timing);

class SentenceTrack {
public:
    // view must outlive the track.
    SentenceTrack(SentenceView& view, HandBack handBack);
    ~SentenceTrack();
    SentenceTrack(const SentenceTrack&) = delete;
    SentenceTrack& operator=(const SentenceTrack&) = delete;

    // Cuts the recording (overview: the whole recording's, from the load's scan) into
    // sentences, logs how many, shows the overview, keeps the recording in sentences.tsv and
    // starts the alignment. False when it stays one phrase (the track is then empty).
    bool Cut(SentenceInputs inputs, RecordingOverview overview);
    // A new recording: the sentences, the alignment under way and the overview go.
    void Clear();
    // Drops the alignment under way and waits for its worker (before the owner goes).
    void CancelAlignment();
    bool AlignmentBusy() const { return m_job.Busy(); }

    // The sentence's number K as the learner sees it and the history keeps it.
    static int Number(int index) { return index + 1; }
    static int IndexOf(int number) { return number - 1; }

    bool Empty() const { return m_sentences.empty(); }
    int Count() const { return int(m_sentences.size()); }
    const SentenceList& Sentences() const { return m_sentences; }
    const Sentence& At(int index) const { return m_sentences[size_t(index)]; }
    int Timing(int index) const { return m_timings[size_t(index)]; }
    const RecordingOverview& Overview() const { return m_overview; }
    const std::string& OpenedPath() const { return m_inputs.openedPath; }
    // The current sentence; -1 before one was entered (and for a recording of one phrase).
    int Current() const { return m_current; }

    // The sentence to open first: number (from 1) when the recording has it, else the last
    // one practised according to the history (a history that cannot be read: its line, and
    // the first).
    int StartIndex(int number) const;
    // The sentence `by` after (before, negative) the current one; -1 after the line that
    // says why there is none.
    int Step(int by) const;
    // The sentence at seconds when it is not the current one; -1 otherwise.
    int IndexAt(double seconds) const;
    // The sentence of a history key "<name>#K" when it is this recording's (opened from
    // openedPath) and it has that sentence; -1 otherwise.
    int IndexOfKey(const std::string& key, const std::string& openedPath) const;
    // Logs that there are no sentences; true then.
    bool ReportNoSentences() const;

    // index becomes the current sentence: its line ("文 K / N") and its mark on the bar.
    void Enter(int index);
    // The current sentence's text was shown or checked.
    void MarkTextSeen();
    // The current sentence's names: "<name>#K" in the history, "<name>-K" when saved; empty
    // when no sentence is current.
    std::string HistoryKey() const;
    std::string SaveName() const;
    // The sentence list: per sentence its number, its time, its text once shown or checked,
    // and its last scores from the history. A long list asks for its lines one by one, as
    // they are shown: the history read once (ListHistory), then ListLine(index, history).
    std::vector<std::string> ListLines() const;
    HistorySummary ListHistory() const;
    std::string ListLine(int index, const HistorySummary& history) const;

    // The recordings kept in folder's sentences.tsv; a file that cannot be read is said once.
    std::vector<SentenceRecording> ReadRecordings(const std::string& folder);

private:
    int Resume() const;
    void RecordCount();
    void StartAlignment(bool fromTranscript);
    void FinishAlignment(const SentenceAlignment& alignment);
    void TakeSentences(SentenceList sentences, int timing);
    void MarkCurrent();

    SentenceView& m_view;
    SentenceInputs m_inputs;
    SentenceList m_sentences;     // empty for a recording that is one phrase
    std::vector<int> m_timings;   // a SentenceTiming per sentence
    std::vector<bool> m_seen;     // per sentence: its text was shown or checked
    RecordingOverview m_overview; // of the whole recording, while in sentences
    int m_current = -1;
    bool m_fromTranscript = false;     // the alignment runs on a transcript's sentences
    bool m_recordingsReported = false; // sentences.tsv unreadable, said once
    BackgroundJob m_job;               // the alignment; last, so it goes first
};
