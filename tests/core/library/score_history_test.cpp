// The score history: the line written for a check, and reading a history back with its
// malformed lines skipped and counted.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TempFolder.h"
#include "core/library/ScoreHistory.h"

namespace {

// HistoryLineText joins date-time, name, score, total and kind with tabs and ends with a newline.
// It returns an empty string for any line that could not be parsed back: a tab or line end in the
// name, an empty name, a date not in the "YYYY-MM-DD hh:mm:ss" form, a score above the total, or a
// negative score.
TEST(ScoreHistory, LineHoldsFiveTabSeparatedColumnsAndALineEnd) {
    EXPECT_EQ(HistoryLineText("2026-12-15 07:08:09", "abc", 3, 5, kDictationKind),
              "2026-12-15 07:08:09\tabc\t3\t5\tdictation\n");
    EXPECT_EQ(HistoryLineText("2026-12-15 07:08:09", "日本語", 0, 1, kDictationKind),
              "2026-12-15 07:08:09\t日本語\t0\t1\tdictation\n");
    // What could not be read back is not written.
    EXPECT_EQ(HistoryLineText("2026-12-15 07:08:09", "a\tb", 1, 2, kDictationKind), "");
    EXPECT_EQ(HistoryLineText("2026-12-15 07:08:09", "a\nb", 1, 2, kDictationKind), "");
    EXPECT_EQ(HistoryLineText("2026-12-15 07:08:09", "", 1, 2, kDictationKind), "");
    EXPECT_EQ(HistoryLineText("15.12.2026", "abc", 1, 2, kDictationKind), "");
    EXPECT_EQ(HistoryLineText("2026-12-15 07:08:09", "abc", 3, 2, kDictationKind), "");
    EXPECT_EQ(HistoryLineText("2026-12-15 07:08:09", "abc", -1, 2, kDictationKind), "");
}

// For abc, dictation has two tries, 1 of 5 then 4 of 5, and the later one is kept; shadowing has
// two, 80 then 65. The CR LF end, the empty line and the last line without a newline are all read
// without counting as malformed, and the line with an unknown kind is neither counted as malformed
// nor added to either map.
TEST(ScoreHistory, LastScoreAndTriesPerPhraseAndKind) {
    const std::string text = "2026-12-13 20:00:00\tabc\t1\t5\tdictation\n"
                             "2026-12-14 20:00:00\txyz\t2\t2\tdictation\n"
                             "2026-12-14 21:00:00\tabc\t80\t100\tshadowing\n"
                             "2026-12-15 20:00:00\tabc\t4\t5\tdictation\r\n"
                             "2026-12-15 20:30:00\tabc\t65\t100\tshadowing\n"
                             "2026-12-15 20:40:00\tabc\t9\t9\tsomething later\n"
                             "\n"
                             "2026-12-15 21:00:00\tnew\t0\t3\tdictation"; // no line end
    const HistorySummary summary = SummariseHistory(text);
    EXPECT_EQ(summary.malformedLines, 0);
    ASSERT_EQ(summary.dictation.size(), 3u);
    const PhraseScores& abc = summary.dictation.at("abc");
    EXPECT_EQ(abc.tries, 2);
    EXPECT_EQ(abc.lastScore, 4);
    EXPECT_EQ(abc.lastTotal, 5);
    EXPECT_EQ(summary.dictation.at("xyz").tries, 1);
    EXPECT_EQ(summary.dictation.at("new").lastTotal, 3);
    ASSERT_EQ(summary.shadowing.size(), 1u);
    const PhraseScores& shadowed = summary.shadowing.at("abc");
    EXPECT_EQ(shadowed.tries, 2);
    EXPECT_EQ(shadowed.lastScore, 65);
    EXPECT_EQ(shadowed.lastTotal, 100);
}

TEST(ScoreHistory, LinesOfOlderVersionsWithoutKindAreDictation) {
    HistoryLine parsed;
    // A line of four columns is taken as dictation; 2024-02-29 is a real day and a seconds value
    // of 60 is accepted.
    ASSERT_TRUE(ParseHistoryLine("2024-02-29 23:59:60\tabc\t1\t5", parsed));
    EXPECT_EQ(parsed.kind, kDictationKind);
    EXPECT_EQ(parsed.dateTime, "2024-02-29 23:59:60");
    const HistorySummary summary = SummariseHistory("2026-12-13 20:00:00\tabc\t1\t5\n"
                                                    "2026-12-14 20:00:00\tabc\t3\t5\tdictation\n");
    EXPECT_EQ(summary.malformedLines, 0);
    EXPECT_EQ(summary.dictation.at("abc").tries, 2);
}

// Each line covers one rule: column count, date and time form, a real day and hour, a non-empty
// name, a number that is neither negative nor above the total, a total that is not too large, and
// a non-empty kind.
TEST(ScoreHistory, MalformedLinesAreSkippedAndCounted) {
    const char* const bad[] = {
        "2026-12-15 20:00:00\tabc\t1",                      // three columns
        "2026-12-15 20:00:00\tabc\t1\t5\tdictation\textra", // six
        "2026-12-15\tabc\t1\t5\tdictation",                 // date without time
        "2026-02-29 20:00:00\tabc\t1\t5\tdictation",        // no such day
        "2026-12-15 24:00:00\tabc\t1\t5\tdictation",        // no such hour
        "2026-12-15 20:00:00\t\t1\t5\tdictation",           // no name
        "2026-12-15 20:00:00\tabc\tone\t5\tdictation",      // not a number
        "2026-12-15 20:00:00\tabc\t-1\t5\tdictation",       // negative
        "2026-12-15 20:00:00\tabc\t6\t5\tdictation",        // more than all
        "2026-12-15 20:00:00\tabc\t1\t99999999\tdictation", // absurd
        "2026-12-15 20:00:00\tabc\t1\t5\t",                 // no kind
        "garbage",
    };
    std::string text = "2026-12-14 20:00:00\tabc\t2\t5\tdictation\n";
    for (const char* line : bad)
        text += std::string(line) + "\n";
    const HistorySummary summary = SummariseHistory(text);
    // Every bad line counts once, and the good line before them still gives one try with score 2,
    // so a malformed line neither stops the reading nor touches the scores already gathered.
    EXPECT_EQ(summary.malformedLines, int(std::size(bad)));
    EXPECT_EQ(summary.dictation.at("abc").tries, 1);
    EXPECT_EQ(summary.dictation.at("abc").lastScore, 2);
}

TEST(ScoreHistory, FileIsReadWithoutBeingChangedAndAMissingOneIsEmpty) {
    TempFolder folder;
    HistorySummary summary;
    // summary starts with a stale count to show that ReadHistoryFile clears it; a missing file
    // leaves zero malformed lines and empty maps.
    summary.malformedLines = 5;
    EXPECT_EQ(ReadHistoryFile(folder.File("history.tsv"), summary), kHistoryMissing);
    EXPECT_EQ(summary.malformedLines, 0);
    EXPECT_TRUE(summary.dictation.empty());

    const std::string text = "2026-12-14 20:00:00\tabc\t2\t5\tdictation\nbroken\n";
    folder.Write("history.tsv", text);
    EXPECT_EQ(ReadHistoryFile(folder.File("history.tsv"), summary), kHistoryRead);
    EXPECT_EQ(summary.malformedLines, 1);
    EXPECT_EQ(summary.dictation.at("abc").tries, 1);
    // Reading the bytes back shows that ReadHistoryFile leaves the file exactly as written, its
    // malformed line included.
    std::ifstream in(folder.File("history.tsv"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);

    ASSERT_EQ(mkdir(folder.File("folder.tsv").c_str(), 0755), 0);
    // A folder and a FIFO both come out kHistoryUnreadable; the FIFO must be refused without being
    // opened, or this test would hang.
    EXPECT_EQ(ReadHistoryFile(folder.File("folder.tsv"), summary), kHistoryUnreadable);
    // A FIFO without a writer would block the open for good.
    ASSERT_EQ(mkfifo(folder.File("fifo.tsv").c_str(), 0644), 0);
    EXPECT_EQ(ReadHistoryFile(folder.File("fifo.tsv"), summary), kHistoryUnreadable);
}

} // namespace
