/*
 * Steps the current word range forward or back, grows a range to a clicked word, maps a range of
 * words to samples through their spans, and joins the missed words' sound into one buffer with
 * silence between the pieces.
 */
#include "core/words/WordSteps.h"

#include <algorithm>

WordRange NextWordRange(WordRange current, int wordCount) {
    if (wordCount <= 0)
        return WordRange{};
    // With a range, the step goes to the word after its last, held at the final word; range 3..5
    // of 6 words gives 5..5.
    const int word = current.Valid() ? std::min(current.last + 1, wordCount - 1) : 0;
    return WordRange{word, word};
}

WordRange PreviousWordRange(WordRange current, int wordCount) {
    if (wordCount <= 0)
        return WordRange{};
    // Range 0..2 stays at 0; the min below pulls a range that lies past the end back onto the last
    // word.
    const int word = current.Valid() ? std::max(current.first - 1, 0) : wordCount - 1;
    return WordRange{std::min(word, wordCount - 1), std::min(word, wordCount - 1)};
}

WordRange ExtendWordRange(WordRange anchor, int clicked) {
    if (!anchor.Valid())
        return WordRange{clicked, clicked};
    // Only the anchor's first word is kept: for anchor 4..7, a click on 2 gives 2..4 and a click
    // on 9 gives 4..9.
    return WordRange{std::min(anchor.first, clicked), std::max(anchor.first, clicked)};
}

SampleRange SamplesOfWords(const std::vector<WordSpan>& spans, WordRange range) {
    // A range that reaches past the spans gives start 0 and length 0.
    if (!range.Valid() || range.last >= static_cast<int>(spans.size()))
        return SampleRange{};
    const int start = spans[range.first].first;
    return SampleRange{start, spans[range.last].last - start + 1};
}

std::vector<std::int16_t> MissedWordsSound(const std::int16_t* samples, int count, int rate,
                                           const std::vector<WordSpan>& spans,
                                           const std::vector<int>& missed, int speedPercent) {
    std::vector<std::int16_t> sound;
    // The products are 64-bit. At 16000 Hz the margin is 2400 samples, and at 50% speed the gap is
    // 16000 × 700 × 50 / 100000 = 5600 samples, which play as 11200, that is 700 ms.
    const int margin = static_cast<int>(static_cast<long long>(rate) * kMissedWordMarginMs / 1000);
    const int gap =
        static_cast<int>(static_cast<long long>(rate) * kMissedWordGapMs * speedPercent / 100000);
    bool first = true;
    for (const int word : missed) {
        // Indices out of range are skipped. Words play in the order given, and a word listed twice
        // plays twice.
        if (word < 0 || word >= static_cast<int>(spans.size()))
            continue;
        const int from = std::max(0, spans[word].first - margin);
        const int to = std::min(count - 1, spans[word].last + margin);
        if (from > to)
            continue;
        // Silence goes only between two pieces, never before the first or after the last.
        if (!first)
            sound.insert(sound.end(), static_cast<size_t>(gap), 0);
        sound.insert(sound.end(), samples + from, samples + to + 1);
        first = false;
    }
    return sound;
}
