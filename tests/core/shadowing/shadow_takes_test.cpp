// The phrase's takes among the folder's files: only its own, with a well-formed stamp, newest
// first, each with the score its index gives (malformed lines passed over).
#include <gtest/gtest.h>

#include "core/shadowing/ShadowTakes.h"

TEST(ShadowTakes, OnlyThePhrasesOwnNewestFirstWithTheirScores) {
    // Three well-formed p1 takes; the others are another phrase's take (p11), malformed stamps, a
    // temporary file, the index itself and the phrase's own recording, none of which may be
    // listed.
    const std::vector<FolderFile> files = {
        {"p1.shadow.20261215-120000.wav", 0},
        {"p1.shadow.20261215-130500.wav", 0},
        {"p1.shadow.20261214-235959.wav", 0},
        {"p11.shadow.20261215-140000.wav", 0},
        {"p1.shadow.2026121-1200000.wav", 0},
        {"p1.shadow.20261215-12000x.wav", 0},
        {"p1.shadow.20261215-120000.wav.tmp", 0},
        {"p1.shadow.tsv", 0},
        {"p1.wav", 0},
    };
    // The 130500 take appears twice, with 1000 and then 42, and must come out as 42; the 235959
    // take's score x gives -1, and the garbage line is skipped.
    const std::string index = "p1.shadow.20261215-120000.wav\t87\n"
                              "p1.shadow.20261214-235959.wav\tx\n"
                              "p1.shadow.20261215-130500.wav\t1000\n"
                              "garbage\n"
                              "p1.shadow.20261215-130500.wav\t42";
    const std::vector<ShadowTake> takes = ListShadowTakes("p1", files, index);
    ASSERT_EQ(takes.size(), 3u);
    EXPECT_EQ(takes[0].stamp, "20261215-130500");
    EXPECT_EQ(takes[0].score, 42);
    EXPECT_EQ(takes[1].file, "p1.shadow.20261215-120000.wav");
    EXPECT_EQ(takes[1].score, 87);
    EXPECT_EQ(takes[2].score, -1);
    EXPECT_EQ(TakeTimeText(takes[0].stamp), "2026-12-15 13:05:00");
    // Writing an index line must reproduce the first line of the index exactly, newline included.
    EXPECT_EQ(ShadowTakeIndexLine(takes[1].file, 87), index.substr(0, index.find('\n') + 1));
}
