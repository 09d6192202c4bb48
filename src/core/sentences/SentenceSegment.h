// The in-memory segment that holds one sentence: the sentence with kSentenceMarginSeconds
// of its surroundings on either side, inside the recording, at most kMaxSentenceSeconds plus
// the margins long (a longer sentence keeps its beginning). wx-free; reentrant.
#pragma once

#include <cstdint>

#include "core/sentences/Sentence.h"

struct SampleSpan {
    std::int64_t offset = 0;
    std::int64_t length = 0;
};

// The longest segment a sentence needs at sampleRate.
std::int64_t SentenceSegmentLimit(int sampleRate);
SampleSpan SentenceSegment(const Sentence& sentence, int sampleRate, std::int64_t fileSamples);
// The sentence (0-based) that lies at `seconds`: the one that holds it, else the next one
// after it, else the last; -1 for no sentences.
int SentenceAt(const SentenceList& sentences, double seconds);
