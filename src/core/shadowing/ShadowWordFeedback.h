// The words of the model a shadowing attempt departed from most, for the learner to work on:
// in pitch (the learner's contour above or below the model's on the word, beyond the offset
// the whole attempt has) and in length (the word drawn out or cut short against the attempt's
// own tempo). Pure: no state; docs/shadowing-score.md gives the rules.
#pragma once

#include <string>
#include <vector>

#include "core/shadowing/ShadowComparison.h"
#include "core/words/ScriptWords.h"
#include "core/words/WordSpans.h"

// A word of the model on the comparison's curves: fractional entries of the model's curve
// (the run frames of the model's analysed range), first <= last.
struct WordOnCurve {
    int word = 0;
    double first = 0.0;
    double last = 0.0;
};

struct WordDeparture {
    int word = 0;
    double amount = 0.0; // semitones (pitch) or the factor's natural log (length), > 0
    int direction = 0;   // +1 higher / longer than the model, -1 lower / shorter
};

struct WordFeedback {
    std::vector<WordDeparture> pitch;  // largest first, at most kMostWordsNamed
    std::vector<WordDeparture> length; // largest first, at most kMostWordsNamed
};

const int kMostWordsNamed = 3;
// A word is named when its pitch lies this far (root mean square, semitones) from the
// model's, or its length is this factor longer or shorter than the attempt's tempo gives.
const double kWordPitchDepartureSemitones = 2.0;
const double kWordLengthDepartureFactor = 1.6;
// A word needs this many model frames with both values (pitch) or on the path (length).
const int kWordMinFrames = 3;

// Nothing unless the comparison was scored.
WordFeedback FindWordDepartures(const ShadowComparison& comparison,
                                const std::vector<WordOnCurve>& words);

// "抑揚のずれが大きい語: tonight ↑, home ↓" and "長さのずれが大きい語: really (長い)", each when
// it names a word; names[word] is the word's text (UTF-8).
std::vector<std::string> WordFeedbackLines(const WordFeedback& feedback,
                                           const std::vector<std::string>& names);

// The names those lines give the script's words (UTF-8): each word without stops or quotes,
// or "<n> 語目" (from 1) while the script is hidden (byNumber) and for a word of nothing else.
std::vector<std::string> WordFeedbackNames(const std::vector<ScriptWord>& words, bool byNumber);

// The lines of a comparison for the model's words: spans (one per name) in the model's
// samples, on the curves whose entry 0 is run frame firstFrame of the frame grid (interval,
// frameLength in samples). None unless scored, for a curve of fewer than two entries, or when
// spans and names differ in number.
std::vector<std::string> ShadowWordLines(const ShadowComparison& comparison,
                                         const std::vector<WordSpan>& spans, int firstFrame,
                                         int interval, int frameLength,
                                         const std::vector<std::string>& names);
