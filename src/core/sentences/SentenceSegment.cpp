/*
 * Maps a sentence's times to the sample span loaded for it, and finds the sentence at a given
 * time.
 */
#include "core/sentences/SentenceSegment.h"

#include <algorithm>
#include <cmath>

std::int64_t SentenceSegmentLimit(int sampleRate) {
    // At 44,100 Hz, 30.5 seconds gives 1,345,050 samples.
    return std::llround((kMaxSentenceSeconds + 2 * kSentenceMarginSeconds) * sampleRate);
}

SampleSpan SentenceSegment(const Sentence& sentence, int sampleRate, std::int64_t fileSamples) {
    SampleSpan span;
    const double start = std::max(0.0, sentence.start - kSentenceMarginSeconds);
    // At 1000 Hz, a sentence from 1.0 to 40.0 s gives 0.75 to 31.25, so offset 750 and length
    // 30500; both ends are clamped to the file.
    const double end =
        std::min(sentence.end, sentence.start + kMaxSentenceSeconds) + kSentenceMarginSeconds;
    span.offset = std::min<std::int64_t>(fileSamples, std::llround(start * sampleRate));
    const std::int64_t last = std::min<std::int64_t>(fileSamples, std::llround(end * sampleRate));
    span.length = std::max<std::int64_t>(0, last - span.offset);
    return span;
}

int SentenceAt(const SentenceList& sentences, double seconds) {
    // With the sentences in order, the first one that ends after seconds either holds it or
    // follows it.
    for (size_t i = 0; i < sentences.size(); ++i)
        if (seconds < sentences[i].end)
            return static_cast<int>(i);
    return static_cast<int>(sentences.size()) - 1;
}
