/*
 * Tests cutting text into sentences and reading transcript files. SplitSentences handles stops,
 * abbreviations and line ends; ReadTranscriptFile returns a status, fills the sentence list and
 * reports through its flag whether the file was Shift_JIS.
 */
#include <gtest/gtest.h>

#include "../library/TempFolder.h"
#include "LongFixture.h"
#include "core/phrase/ShiftJis.h"
#include "core/sentences/TranscriptSentences.h"

namespace {

// lineEndsCut true makes each line end a sentence end; false joins wrapped lines with a space, as
// for cue text.
struct SplitCase {
    const char* text;
    bool lineEndsCut;
    std::vector<std::string> sentences;
};

TEST(TranscriptSentences, CutsAtSentenceEndsAndKeepsAbbreviations) {
    // Abbreviations, initials and a decimal point do not cut, a closing quote or parenthesis stays
    // with its sentence, runs of spaces and blank lines vanish, a stop with no space after it
    // (example.com) does not cut, and a lone stop still gives a sentence.
    const SplitCase cases[] = {
        {"One. Two? Three!", true, {"One.", "Two?", "Three!"}},
        {"Mr. Smith went to the U.S. last year. He stayed.",
         true,
         {"Mr. Smith went to the U.S. last year.", "He stayed."}},
        {"Dr. J. R. Lee, e.g. here, paid 3.50 dollars.",
         true,
         {"Dr. J. R. Lee, e.g. here, paid 3.50 dollars."}},
        {"\"Really?!\" she asked. (Yes.) Fine...",
         true,
         {"\"Really?!\"", "she asked.", "(Yes.)", "Fine..."}},
        {"a line\nwithout a stop\r\n\n  spaced   out  ",
         true,
         {"a line", "without a stop", "spaced out"}},
        {"a cue's line\nwraps here. Next one", false, {"a cue's line wraps here.", "Next one"}},
        {"see example.com now", true, {"see example.com now"}},
        {"", true, {}},
        {" . ", true, {"."}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitSentences(c.text, c.lineEndsCut), c.sentences) << c.text;
}

TEST(TranscriptSentences, ReadsTheFixtureTranscriptSentenceBySentence) {
    std::vector<std::string> sentences;
    // The flag starts true, so the read has to clear it for a UTF-8 file.
    bool fromShiftJis = true;
    ASSERT_EQ(ReadTranscriptFile(LongFixture("long.txt"), sentences, fromShiftJis),
              kTranscriptRead);
    EXPECT_FALSE(fromShiftJis);
    const SentenceList known = KnownSentences();
    ASSERT_EQ(sentences.size(), known.size());
    for (size_t i = 0; i < known.size(); ++i)
        EXPECT_EQ(sentences[i], known[i].text);
}

TEST(TranscriptSentences, FileStatuses) {
    TempFolder folder;
    std::vector<std::string> sentences;
    bool fromShiftJis = false;
    const std::string sjis = Utf8ToShiftJis("今日は。晴れです。\nGood.");
    EXPECT_EQ(ReadTranscriptFile(folder.Write("sjis.txt", sjis), sentences, fromShiftJis),
              kTranscriptRead);
    EXPECT_TRUE(fromShiftJis);
    // The ideographic full stop does not cut here; only the line end does.
    EXPECT_EQ(sentences, (std::vector<std::string>{"今日は。晴れです。", "Good."}));
    const struct {
        std::string name, bytes;
        int status;
    } refused[] = {{"empty.txt", "", kTranscriptEmpty},
                   {"blank.txt", "\n \r\n", kTranscriptEmpty},
                   {"binary.txt", std::string("ab\0cd", 5), kTranscriptNotText},
                   {"latin.txt", "caf\xE9 \xFF\xFE", kTranscriptNotUtf8}};
    for (const auto& r : refused)
        EXPECT_EQ(ReadTranscriptFile(folder.Write(r.name, r.bytes), sentences, fromShiftJis),
                  r.status)
            << r.name;
    EXPECT_EQ(ReadTranscriptFile(folder.File("none.txt"), sentences, fromShiftJis),
              kTranscriptMissing);
    // The missing file's read leaves the list empty instead of keeping the sentences of an earlier
    // read.
    EXPECT_TRUE(sentences.empty());
}

} // namespace
