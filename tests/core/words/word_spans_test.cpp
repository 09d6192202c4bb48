// Spans of words: unaligned stretches shared out by phone count, words ending with their
// sound, the word under a sample, and words.tsv.
#include <gtest/gtest.h>

#include "core/words/WordAlignment.h"
#include "core/words/WordSpans.h"
#include "core/words/WordsTsv.h"

namespace {

// An aligned span has estimated false.
WordSpan aligned(int first, int last) {
    return WordSpan{first, last, false};
}
WordSpan unaligned() {
    return WordSpan{};
}

// The spans are compared field by field, with SCOPED_TRACE naming the index of a mismatch.
void expectSpans(const std::vector<WordSpan>& spans, const std::vector<WordSpan>& expected) {
    ASSERT_EQ(spans.size(), expected.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spans[i].first, expected[i].first);
        EXPECT_EQ(spans[i].last, expected[i].last);
        EXPECT_EQ(spans[i].estimated, expected[i].estimated);
    }
}

// Only the gap words' own counts, 2 and 4, matter here. The 300 samples are split 100 and 200,
// giving 100 ... 199 and 200 ... 399.
TEST(WordSpans, SharesAStretchBetweenAlignedWordsByPhoneCount) {
    // Samples 100 ... 399 between the neighbours go 1 : 2 to the two words in the gap.
    std::vector<WordSpan> spans = {aligned(0, 99), unaligned(), unaligned(), aligned(400, 499)};
    EstimateUnalignedSpans(spans, {3, 2, 4, 5}, 0, 999);
    expectSpans(spans, {aligned(0, 99), {100, 199, true}, {200, 399, true}, aligned(400, 499)});
}

// The leading word fills 300 ... 499, from the lower bound up to the first aligned word. The
// trailing words weigh 1 (zero counted as one) and 3 against 3, sharing 600 ... 999 as 100 and 300
// samples.
TEST(WordSpans, UsesTheBoundsAtEitherEndAndCountsAZeroWeightAsOne) {
    std::vector<WordSpan> spans = {unaligned(), aligned(500, 599), unaligned(), unaligned()};
    EstimateUnalignedSpans(spans, {0, 4, 1, 3}, 300, 999);
    expectSpans(spans, {{300, 499, true}, aligned(500, 599), {600, 699, true}, {700, 999, true}});
}

TEST(WordSpans, NothingAlignedSpreadsOverTheBoundsInOrder) {
    std::vector<WordSpan> spans(3);
    // 400 samples at weights 1 : 1 : 2 give 100, 100 and 200.
    EstimateUnalignedSpans(spans, {1, 1, 2}, 0, 399);
    expectSpans(spans, {{0, 99, true}, {100, 199, true}, {200, 399, true}});
}

TEST(WordSpans, TooFewSamplesStillGiveEveryWordOneInOrder) {
    // Two words between neighbours that touch, three words in a one-sample stretch.
    std::vector<WordSpan> touching = {aligned(0, 99), unaligned(), unaligned(), aligned(100, 199)};
    // No samples lie between 99 and 100, so only well-formed spans kept in order are checked.
    EstimateUnalignedSpans(touching, {1, 1, 1, 1}, 0, 199);
    for (const WordSpan& span : touching)
        EXPECT_LE(span.first, span.last);
    EXPECT_LE(touching[1].first, touching[2].first);

    std::vector<WordSpan> crowded(3);
    EstimateUnalignedSpans(crowded, {5, 5, 5}, 50, 50);
    // A single sample, 50, is given whole to each of the three words.
    expectSpans(crowded, {{50, 50, true}, {50, 50, true}, {50, 50, true}});
}

// The last word of each stretch of sound goes on to its end; a word followed in its
// stretch, or ending in a pause, keeps its end.
TEST(WordSpans, TheLastWordOfAStretchEndsWithItsSound) {
    // Sound stretches are given as {first, last} sample pairs. Word 1 is the last word in 90 ...
    // 299 and grows to 299, while word 0 is followed there and keeps 199. Word 2 grows to 459.
    // Word 3 is followed by word 4 and keeps its end, and word 4 reaches 800.
    std::vector<WordSpan> spans = {aligned(100, 199),
                                   aligned(200, 279),
                                   aligned(400, 450),
                                   {600, 640, true},
                                   aligned(700, 720)};
    EndWordsWithTheirSound(spans, {{90, 299}, {390, 459}, {600, 800}});
    expectSpans(spans, {aligned(100, 199),
                        aligned(200, 299),
                        aligned(400, 459),
                        {600, 640, true},
                        aligned(700, 800)});
    // The end at 350 lies in the pause between 299 and 390, so it is kept.
    std::vector<WordSpan> inPause = {aligned(100, 350)};
    EndWordsWithTheirSound(inPause, {{90, 299}, {390, 459}});
    expectSpans(inPause, {aligned(100, 350)});
}

TEST(WordSpans, FindsTheWordUnderASample) {
    const std::vector<WordSpan> spans = {aligned(10, 19), aligned(30, 39)};
    // Ends are inclusive: 19 is still word 0. A sample in a gap (25) or past the last word (40)
    // gives -1.
    EXPECT_EQ(WordAtSample(spans, 10), 0);
    EXPECT_EQ(WordAtSample(spans, 19), 0);
    EXPECT_EQ(WordAtSample(spans, 25), -1);
    EXPECT_EQ(WordAtSample(spans, 39), 1);
    EXPECT_EQ(WordAtSample(spans, 40), -1);
}

TEST(WordsTsv, OneLinePerWordWithSecondsAndKind) {
    // Times are in seconds with three decimals, and the end is taken after the last sample: (24319
    // + 1) / 16000 = 1.520. A tab inside a word becomes a space, and UTF-8 bytes pass through
    // unchanged.
    const std::string tsv =
        WordsTsv({"Hello,", "w\torld", "n\xc3\xa9"},
                 {aligned(0, 15999), {16000, 24319, true}, aligned(32000, 47999)}, 16000);
    EXPECT_EQ(tsv, "Hello,\t0.000\t1.000\taligned\n"
                   "w orld\t1.000\t1.520\testimated\n"
                   "n\xc3\xa9\t2.000\t3.000\taligned\n");
}

TEST(WordAlignment, CountsAlignedWordsAndNamesEveryOutcome) {
    WordAlignment alignment;
    alignment.spans = {aligned(0, 9), {10, 19, true}, aligned(20, 29)};
    // Only spans that are not estimated are counted: 2 of 3.
    EXPECT_EQ(alignment.alignedCount(), 2);
    EXPECT_EQ(WordAlignMessage(kWordsAligned, 12), "語の位置を求めました。(12 語)");
    EXPECT_EQ(WordAlignMessage(kWordsMismatch, 0),
              "スクリプトと音声が一致しないため、語の位置を表示できません。");
    EXPECT_EQ(WordAlignMessage(kWordsNoModel, 0), "語の位置を求める音声モデルが見つかりません。");
    EXPECT_EQ(WordAlignMessage(kWordsCancelled, 0), "");
    // The loop assumes the statuses from kWordsNoScript to kWordsFailed are consecutive integers.
    // Every one of them except cancelled must have a message.
    for (int status = kWordsNoScript; status <= kWordsFailed; ++status) {
        if (status != kWordsCancelled) {
            EXPECT_FALSE(WordAlignMessage(status, 0).empty()) << status;
        }
    }
}

} // namespace
