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

} // namespace
