// WordTrack: the words of the script in the recording in front of the learner, and their one
// owner. It aligns them on a background job after each analysis, tells its view what the word
// strip and the comparison's word marks show, and answers the word-by-word commands with the
// samples to play: a clicked box (a word index), the next and previous word, the missed words.
//
// Samples are those of the recording as given to Start (its play buffer); a SampleRange is
// half-open (start, length). Texts given to the view and lines returned are UTF-8; the script
// is Shift_JIS bytes, converted here.
//
// Threads: every function, the view's calls and the constructor and destructor on the owner's
// thread (the one the HandBack runs functions on). The destructor cancels the alignment under
// way and waits for its worker.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/shadowing/ShadowComparison.h"
#include "core/words/ScriptWords.h"
#include "core/words/WordAlignment.h"
#include "core/words/WordSteps.h"
#include "core/words/WordStrip.h"
#include "platform/words/SpeechModel.h"
#include "session/BackgroundJob.h"

// What the window shows of the words; implemented by the window on its canvases.
class WordTrackView {
public:
    virtual ~WordTrackView() = default;
    // The strip's boxes: per word its span, its text (UTF-8, may be empty) and whether the
    // check missed it. All empty: no strip.
    virtual void ShowWordStrip(const std::vector<WordSpan>& spans,
                               const std::vector<std::string>& texts,
                               const std::vector<bool>& missed) = 0;
    // The model's word boundaries on the comparison: fractional entries of its curves, with
    // the words' texts (UTF-8; empty while the script is not to be shown). Empty: none.
    virtual void ShowComparisonWords(const std::vector<double>& indices,
                                     const std::vector<std::string>& texts) = 0;
    // One line for the log (UTF-8, never empty).
    virtual void Log(const std::string& line) = 0;
};

// Where the comparison's curves lie in the run: entry 0 is run frame firstFrame, frame f is
// centred on sample f * interval + frameLength / 2 (the work memory's I and N).
struct CurvePlace {
    int firstFrame = 0;
    int interval = 1;
    int frameLength = 0;
};

// The samples of a word command and, when nothing plays, why (UTF-8; "" when it says nothing).
struct WordPlay {
    SampleRange samples; // length 0: nothing to play
    std::string line;
};

// The missed words of the last check: their indices, and the line to log ("" never): why they
// cannot be played when words is empty, else the line that says they are played.
struct MissedWords {
    std::vector<int> words;
    std::string line;
};

class WordTrack {
public:
    // view must outlive the track. model: where the acoustic model and dictionary are.
    WordTrack(WordTrackView& view, HandBack handBack, SpeechModel model = DefaultSpeechModel());
    WordTrack(const WordTrack&) = delete;
    WordTrack& operator=(const WordTrack&) = delete;

    // Aligns the words of script (Shift_JIS) to samples (mono, at rate > 0) on the job; an
    // older alignment's result is dropped and the words shown are forgotten first. Its line
    // ("語の位置を求めました。(N 語)" or why not) and the strip follow through the view. A
    // missing model is said once per track. An empty script shows no words.
    void Start(const std::string& script, std::vector<std::int16_t> samples, int rate);
    // Drops the alignment under way and forgets the spans (the strip goes); the check stays.
    void Cancel();
    // Cancel, and the check too: the recording was replaced.
    void Forget();
    // An alignment was started and its result has neither arrived nor been dropped.
    bool Busy() const { return m_job.Busy(); }

    // What the strip says (the dictation rule: it follows the display field).
    void SetStripText(WordStripText text);
    // The check's result, one flag per script word: the strip says what the check line says.
    void ShowCheck(std::vector<bool> matched);
    // Where the last comparison's curves (count entries; < 2: none shown) lie in the run; its
    // word marks follow the strip from now on.
    void SetComparisonCurve(int count, CurvePlace place);

    // The samples of a click on word's box; with extend from the first word of the word range
    // still played (playRange) to the word. Empty for a word that has no box.
    SampleRange ClickedWord(int word, bool extend, SampleRange playRange);
    // The word after (before) the words of playRange, from the start (the end) when playRange
    // is not the word range last chosen.
    WordPlay NextWord(SampleRange playRange);
    WordPlay PreviousWord(SampleRange playRange);
    // The word whose span holds sample, or -1.
    int WordAtSample(int sample) const;

    // The missed words of the last check, or why they cannot be played.
    MissedWords Missed() const;
    // Their sound: each with a little of the recording (samples, count, rate) around it,
    // silence between them lasting a fixed time at speedPercent. Empty when nothing is missed.
    std::vector<std::int16_t> MissedWordsSound(const std::int16_t* samples, int count, int rate,
                                               int speedPercent) const;

    // The word feedback lines of a scored comparison whose curves lie at place, naming each
    // word as the strip would (by its number while the script is hidden).
    std::vector<std::string> FeedbackLines(const ShadowComparison& comparison,
                                           CurvePlace place) const;

    const std::vector<WordSpan>& Spans() const { return m_spans; } // one per word; or empty
    const std::vector<ScriptWord>& Words() const { return m_words; }

private:
    bool HasSpans() const { return !m_spans.empty() && m_spans.size() == m_words.size(); }
    void Finish(const WordAlignment& alignment);
    void ReportNoModel();
    void Show();
    std::vector<WordMark> MarksOnCurve(int count, CurvePlace place) const;
    bool RangeIsPlayRange(SampleRange playRange) const;
    SampleRange Choose(WordRange range);
    WordPlay Step(WordRange (*step)(WordRange, int), SampleRange playRange);

    WordTrackView& m_view;
    const SpeechModel m_model;
    std::vector<ScriptWord> m_words; // of the script last given to Start
    std::vector<WordSpan> m_spans;   // one per word once aligned; empty: none shown
    WordStripText m_stripText = kStripNoText;
    std::vector<bool> m_matched; // per word, from the last check; empty: none
    WordRange m_range;           // the words last chosen to play
    int m_curveCount = 0;        // the comparison's curve entries; < 2: none
    CurvePlace m_curvePlace;
    bool m_noModelReported = false; // said once per track
    BackgroundJob m_job;            // last: its destructor joins before the rest goes
};
