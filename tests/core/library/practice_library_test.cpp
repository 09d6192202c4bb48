// The practice library: complete pairs of the folder only, newest first, with the
// translation and the scores of the history.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "core/library/PracticeLibrary.h"
#include "core/phrase/ShiftJis.h"

namespace {

// The second line is the script followed by "の訳", so each entry's translation can be matched to
// its script, and the third line is 0 as in the other .ScrTrn files.
std::string ScrTrn(const std::string& script) {
    return Utf8ToShiftJis(script + "\r\n" + script + "の訳\r\n0\r\n");
}

TEST(PracticeLibrary, ListsCompletePairsNewestFirstWithScores) {
    TempFolder folder;
    std::vector<FolderFile> files;
    auto add = [&](const std::string& name, const std::string& bytes, std::int64_t time) {
        folder.Write(name, bytes);
        files.push_back({name, time});
    };
    add("old.wav", WavStart(), 100);
    add("old.ScrTrn", ScrTrn("The old one."), 100);
    add("new.wav", WavStart(), 300);
    add("new.ScrTrn", ScrTrn("The new one."), 200); // the later of the two counts
    add("mid.wav", WavStart(), 200);
    add("mid.ScrTrn", ScrTrn("In between."), 250);
    add("tie.wav", WavStart(), 100);
    add("tie.ScrTrn", ScrTrn("Same time as old."), 100);
    // Left out:
    add("lonely.wav", WavStart(), 900);                // no .ScrTrn
    add("orphan.ScrTrn", ScrTrn("no recording"), 900); // no .wav
    add("fake.wav", "not a recording", 900);           // not a WAV
    add("fake.ScrTrn", ScrTrn("fake"), 900);
    add("binary.wav", WavStart(), 900); // unreadable .ScrTrn
    add("binary.ScrTrn", std::string("\0\1\2\3", 4), 900);
    // gone.wav is in the listing but never written, so a pair whose recording is absent on disk is
    // left out even though its .ScrTrn exists.
    files.push_back({"gone.wav", 900}); // listed, then deleted
    add("gone.ScrTrn", ScrTrn("gone"), 900);
    // None of today.wav, today.mp3 and history.tsv has a .ScrTrn beside it, so none makes an
    // entry.
    add("today.wav", WavStart(), 900); // the day's recording
    add("today.mp3", "ID3", 900);
    add("history.tsv", "", 900);

    // Scores are keyed by base name; a name absent from a map gives zero tries, as entries[0] for
    // new shows.
    HistorySummary history;
    history.dictation["mid"] = PhraseScores{3, 4, 5};
    history.shadowing["mid"] = PhraseScores{2, 70, 100};
    history.shadowing["old"] = PhraseScores{1, 55, 100};

    const std::vector<LibraryEntry> entries = ListLibrary(folder.Path(), files, history);
    std::vector<std::string> names;
    for (const LibraryEntry& entry : entries)
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"new", "mid", "old", "tie"}));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].wavPath, folder.File("new.wav"));
    EXPECT_EQ(entries[0].modified, 300);
    EXPECT_EQ(entries[0].translation, Utf8ToShiftJis("The new one.の訳"));
    EXPECT_EQ(entries[0].dictation.tries, 0);
    EXPECT_EQ(entries[0].shadowing.tries, 0);
    EXPECT_EQ(entries[1].modified, 250);
    EXPECT_EQ(entries[1].dictation.tries, 3);
    EXPECT_EQ(entries[1].dictation.lastScore, 4);
    EXPECT_EQ(entries[1].dictation.lastTotal, 5);
    EXPECT_EQ(entries[1].shadowing.tries, 2);
    EXPECT_EQ(entries[1].shadowing.lastScore, 70);
    EXPECT_EQ(entries[2].dictation.tries, 0);
    EXPECT_EQ(entries[2].shadowing.lastScore, 55);
}

TEST(PracticeLibrary, AnEmptyFolderIsAnEmptyLibrary) {
    TempFolder folder;
    EXPECT_TRUE(ListLibrary(folder.Path(), {}, HistorySummary()).empty());
}

} // namespace
