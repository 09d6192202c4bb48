// Where each script word is in a recording: a span of samples, aligned by the recogniser or
// estimated. Stretches the aligner could not place are shared out among their words by
// their numbers of phones. wx-free; reentrant.
#pragma once

#include <vector>

struct WordSpan {
    int first = 0;          // first sample of the word
    int last = -1;          // last sample of the word (first <= last once complete)
    bool estimated = false; // shared out by phone count, not found by the recogniser
    bool aligned() const { return last >= first && !estimated; }
};

// Completes spans in place: every word that is not aligned() gets an estimated span. A run
// of such words shares the samples between its aligned neighbours (or `lowest` / `highest`
// at either end) in proportion to `weights` (phone counts; a weight below 1 counts as 1).
// A word always gets at least one sample; when its stretch has too few, spans touch the
// neighbour's edge. weights has one entry per span; lowest <= highest.
void EstimateUnalignedSpans(std::vector<WordSpan>& spans, const std::vector<int>& weights,
                            int lowest, int highest);

// A stretch of sound in samples: first ... last.
struct SoundSpan {
    int first = 0;
    int last = -1;
};

// Words end where their sound ends: a span that ends inside a stretch of sounds (in order)
// while no later word starts in that stretch is extended to the stretch's last sample. The
// recogniser ends a word that fades out (the last word's vowel) at its last frame that fits
// the word's phones, before its sound has died away. Spans are in order.
void EndWordsWithTheirSound(std::vector<WordSpan>& spans, const std::vector<SoundSpan>& sounds);

// The index of the word whose span holds sample, or -1. Spans are in order.
int WordAtSample(const std::vector<WordSpan>& spans, int sample);
