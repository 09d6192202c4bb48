/*
 * Fills in the spans the recogniser left unplaced, stretches word ends over their sound, and finds
 * the word at a sample. EstimateUnalignedSpans walks each run of unaligned spans and passes it,
 * bounded by its aligned neighbours, to shareOut, which divides the samples in proportion to the
 * weights.
 */
#include "core/words/WordSpans.h"

#include <algorithm>

namespace {

// Shares [from, to] among spans[begin, end) by weight.
void shareOut(std::vector<WordSpan>& spans, const std::vector<int>& weights, size_t begin,
              size_t end, int from, int to) {
    const int count = static_cast<int>(end - begin);
    // Example: three words in [10, 11] get samples 10, 11 and 11; if to < from, every word gets
    // sample from.
    if (to - from + 1 < count) {
        // Too few samples: one sample each from `from` on, kept inside [from, max(from, to)].
        for (size_t i = begin; i < end; ++i) {
            const int at = std::min(from + static_cast<int>(i - begin), std::max(from, to));
            spans[i] = WordSpan{at, at, true};
        }
        return;
    }
    long long total = 0;
    for (size_t i = begin; i < end; ++i)
        total += std::max(1, weights[i]);
    const long long length = static_cast<long long>(to) - from + 1;
    long long before = 0;
    int start = from;
    for (size_t i = begin; i < end; ++i) {
        before += std::max(1, weights[i]);
        // Each stop is taken from the running weight sum, so rounding does not build up and the
        // last word ends exactly at `to`. Weights 1 and 3 over [0, 99] give stops 24 and 99.
        int stop = from + static_cast<int>(length * before / total) - 1;
        // Leave at least one sample for each word still to come.
        stop = std::min(stop, to - static_cast<int>(end - i - 1));
        // Keeps each span at least one sample long when a small weight rounds its stop below its
        // start.
        stop = std::max(stop, start);
        spans[i] = WordSpan{start, stop, true};
        start = stop + 1;
    }
}

} // namespace

void EstimateUnalignedSpans(std::vector<WordSpan>& spans, const std::vector<int>& weights,
                            int lowest, int highest) {
    size_t i = 0;
    while (i < spans.size()) {
        if (spans[i].aligned()) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < spans.size() && !spans[end].aligned())
            ++end;
        // The run starts after the aligned word before it (clamped to highest) or at lowest, and
        // ends before the next aligned word (clamped to lowest) or at highest.
        const int from = i == 0 ? lowest : std::min(spans[i - 1].last + 1, highest);
        const int to = end == spans.size() ? highest : std::max(spans[end].first - 1, lowest);
        shareOut(spans, weights, i, end, from, to);
        i = end;
    }
}

void EndWordsWithTheirSound(std::vector<WordSpan>& spans, const std::vector<SoundSpan>& sounds) {
    for (size_t i = 0; i < spans.size(); ++i) {
        WordSpan& span = spans[i];
        // Only the first stretch holding the span's last sample is used; the span is extended to
        // that stretch's end unless the next word begins inside the stretch or before it.
        for (const SoundSpan& sound : sounds) {
            if (span.last < sound.first || span.last > sound.last)
                continue;
            if (i + 1 == spans.size() || spans[i + 1].first > sound.last)
                span.last = sound.last;
            break;
        }
    }
}

int WordAtSample(const std::vector<WordSpan>& spans, int sample) {
    // Linear search from the first word, so where spans overlap, the earlier word is returned.
    for (size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].first <= sample && sample <= spans[i].last)
            return static_cast<int>(i);
    }
    return -1;
}
