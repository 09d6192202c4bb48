// Word by word: the next and previous word, a range from one clicked word to another, the
// samples of a range, and the missed words' sound with its margins and gaps.
#include <gtest/gtest.h>

#include <numeric>

#include "core/words/WordSteps.h"

namespace {

TEST(WordSteps, StepsFromWordToWordAndStopsAtTheEnds) {
    const WordRange none;
    struct Case {
        const char* what;
        WordRange got;
        int first, last;
    };
    const Case cases[] = {
        {"next without a range: the first", NextWordRange(none, 4), 0, 0},
        {"previous without a range: the last", PreviousWordRange(none, 4), 3, 3},
        {"next after one word", NextWordRange({1, 1}, 4), 2, 2},
        {"next after several", NextWordRange({0, 2}, 4), 3, 3},
        {"previous before several", PreviousWordRange({1, 3}, 4), 0, 0},
        {"next at the end stays", NextWordRange({3, 3}, 4), 3, 3},
        {"previous at the start stays", PreviousWordRange({0, 0}, 4), 0, 0},
        {"a click alone", ExtendWordRange(none, 2), 2, 2},
        {"shift+click after", ExtendWordRange({1, 1}, 3), 1, 3},
        {"shift+click before", ExtendWordRange({2, 2}, 0), 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got.first, c.first);
        EXPECT_EQ(c.got.last, c.last);
    }
    EXPECT_FALSE(NextWordRange(none, 0).Valid());
    EXPECT_FALSE(PreviousWordRange(none, 0).Valid());
}

TEST(WordSteps, ARangeOfWordsRunsFromTheFirstWordToTheLast) {
    const std::vector<WordSpan> spans = {{100, 199, false}, {250, 399, true}, {400, 450, false}};
    const SampleRange one = SamplesOfWords(spans, {1, 1});
    EXPECT_EQ(one.start, 250);
    EXPECT_EQ(one.length, 150);
    const SampleRange all = SamplesOfWords(spans, {0, 2});
    EXPECT_EQ(all.start, 100);
    EXPECT_EQ(all.length, 351);
    EXPECT_EQ(SamplesOfWords(spans, {2, 3}).length, 0);
    EXPECT_EQ(SamplesOfWords(spans, {}).length, 0);
}

TEST(WordSteps, MissedWordsGetTheirMarginsAndSilenceStretchedToTheGap) {
    const int rate = 1000; // 150 ms = 150 samples, 700 ms = 700 samples at 100 %
    std::vector<std::int16_t> samples(3000);
    std::iota(samples.begin(), samples.end(), 1);
    const std::vector<WordSpan> spans = {
        {100, 299, false}, {500, 799, false}, {1500, 1899, false}, {2900, 2999, false}};
    // Word 0 is cut at the recording's start, word 3 at its end.
    const std::vector<std::int16_t> sound =
        MissedWordsSound(samples.data(), 3000, rate, spans, {0, 2, 3}, 100);
    const size_t word0 = 300 + 150, word2 = 400 + 300, word3 = 150 + 100;
    ASSERT_EQ(sound.size(), word0 + 700 + word2 + 700 + word3);
    EXPECT_EQ(sound.front(), 1);         // sample 0
    EXPECT_EQ(sound[word0 - 1], 450);    // sample 449
    EXPECT_EQ(sound[word0], 0);          // the gap
    EXPECT_EQ(sound[word0 + 700], 1351); // sample 1350
    EXPECT_EQ(sound.back(), 3000);       // sample 2999

    // At 50 % the gap is half as many samples: stretched back to 700 ms.
    const std::vector<std::int16_t> slow =
        MissedWordsSound(samples.data(), 3000, rate, spans, {1, 2}, 50);
    EXPECT_EQ(slow.size(), 600u + 350 + 700);
    EXPECT_TRUE(MissedWordsSound(samples.data(), 3000, rate, spans, {}, 100).empty());
}

} // namespace
