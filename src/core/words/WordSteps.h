// Playing word by word: the range of words to play next, the samples of a range of words,
// and the sound of the missed words one after the other. Pure functions; reentrant.
#pragma once

#include <cstdint>
#include <vector>

#include "core/words/WordSpans.h"

// Words first ... last (first <= last), or none (first == -1).
struct WordRange {
    int first = -1;
    int last = -1;
    bool Valid() const { return first >= 0 && last >= first; }
};

// The word after the range (the first word with no range; the last word stays the last).
WordRange NextWordRange(WordRange current, int wordCount);
// The word before the range (the last word with no range; the first stays the first).
WordRange PreviousWordRange(WordRange current, int wordCount);
// From anchor's first word to the word clicked, whichever comes first; just the word
// without an anchor.
WordRange ExtendWordRange(WordRange anchor, int clicked);

// Samples of a range of words: from the first word's first sample to the last word's last.
struct SampleRange {
    int start = 0;
    int length = 0;
};
SampleRange SamplesOfWords(const std::vector<WordSpan>& spans, WordRange range);

// Sound kept around each missed word, and the silence between two of them after the
// time-stretching of the practice speed.
constexpr int kMissedWordMarginMs = 150;
constexpr int kMissedWordGapMs = 700;

// The missed words of a recording (samples, count, rate), each with kMissedWordMarginMs of
// sound on either side (within the recording) and silence between them that lasts
// kMissedWordGapMs once played at speedPercent: (gap × speed / 100) samples, since playing
// stretches n samples to n × 100 / speed. Empty when nothing is missed.
std::vector<std::int16_t> MissedWordsSound(const std::int16_t* samples, int count, int rate,
                                           const std::vector<WordSpan>& spans,
                                           const std::vector<int>& missed, int speedPercent);
