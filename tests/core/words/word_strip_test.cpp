// The word strip: boxes where the play line would stand, the word under a column, and what
// the boxes may say in dictation.
#include <gtest/gtest.h>

#include "core/phrase/Dictation.h"
#include "core/words/WordStrip.h"

namespace {

TEST(WordStrip, BoxesFollowThePlayLineAndClicksFindTheirWord) {
    // 1000 samples on 104 columns: sample s is column s / 10 + 2.
    const std::vector<WordSpan> spans = {{0, 99, false}, {100, 149, true}, {400, 400, false}};
    const std::vector<WordBox> boxes = WordBoxes(spans, 104, 1000);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].left, 2);
    EXPECT_EQ(boxes[0].right, 11);
    EXPECT_EQ(boxes[1].left, 12);
    EXPECT_EQ(boxes[1].right, 16);
    EXPECT_EQ(boxes[2].left, 42);
    EXPECT_EQ(boxes[2].right, 42); // a one-sample word still has a column
    EXPECT_EQ(WordAtColumn(boxes, 2), 0);
    EXPECT_EQ(WordAtColumn(boxes, 11), 0);
    EXPECT_EQ(WordAtColumn(boxes, 12), 1);
    EXPECT_EQ(WordAtColumn(boxes, 30), -1);
    EXPECT_EQ(WordAtColumn(boxes, 42), 2);
    EXPECT_EQ(WordAtColumn(boxes, 0), -1);
}

TEST(WordStrip, DictationShowsNoWordBeforeTheScriptOrTheCheck) {
    const std::string script = "Give it BACK, please.";
    const std::vector<ScriptWord> words = ScriptWordsOf(script);
    const std::vector<bool> matched = MatchScriptWords(script, "give back");
    EXPECT_EQ(matched, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(WordBoxTexts(words, kStripNoText, matched),
              (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(WordBoxTexts(words, kStripScriptWords, matched),
              (std::vector<std::string>{"Give", "it", "BACK,", "please."}));
    // The check line's own words: " give -- back, ------- ".
    std::string line;
    ASSERT_TRUE(CheckDictationText(script, "give back", line));
    EXPECT_EQ(line, " give -- back, ------- ");
    EXPECT_EQ(WordBoxTexts(words, kStripCheckedWords, matched),
              (std::vector<std::string>{"give", "--", "back,", "-------"}));
}

TEST(WordStrip, WordMarksSitOnTheComparisonsFrames) {
    // Frames 256 samples apart, 1024 long: frame f is centred on 256 f + 512. The curve's
    // entries are frames 10 ... 19.
    const std::vector<WordSpan> spans = {
        {1000, 2999, false}, {3072, 3999, false}, {4352, 5000, true}, {5504, 6000, false}};
    const std::vector<WordMark> marks = WordMarksOnCurve(spans, 10, 10, 256, 1024);
    ASSERT_EQ(marks.size(), 2u); // word 0 ends before frame 10, word 3 begins after frame 19
    EXPECT_EQ(marks[0].word, 1);
    EXPECT_DOUBLE_EQ(marks[0].index, 0.0);
    EXPECT_DOUBLE_EQ(marks[0].last, (3999 - 512) / 256.0 - 10);
    EXPECT_EQ(marks[1].word, 2);
    EXPECT_DOUBLE_EQ(marks[1].index, 5.0);
    EXPECT_DOUBLE_EQ(marks[1].last, (5000 - 512) / 256.0 - 10);
    EXPECT_TRUE(WordMarksOnCurve(spans, 0, 1, 256, 1024).empty());
    // A word begun before the curve and ending on it starts at its first entry.
    const std::vector<WordMark> begun = WordMarksOnCurve({{1000, 3500, false}}, 10, 10, 256, 1024);
    ASSERT_EQ(begun.size(), 1u);
    EXPECT_DOUBLE_EQ(begun[0].index, 0.0);
    EXPECT_DOUBLE_EQ(begun[0].last, (3500 - 512) / 256.0 - 10);
}

} // namespace
