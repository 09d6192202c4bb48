// The play schedule: pieces of sound and gap in their order, speed changes from the next
// repetition, the loop's end, and positions mapped back to the range.
#include <gtest/gtest.h>

#include <string>

#include "core/playback/PlaySchedule.h"

namespace {

// At 10000 Hz a 1000-sample range at speed 100 repeats every 4000 output samples: 1000 of sound,
// then 3000 of gap.
constexpr int kRate = 10000; // a gap of 300 ms is 3000 samples

// Takes pieces of at most `chunk` until the end or `limit` output samples; one letter per
// piece run: S<length>@<speed> for a repetition, G<length> for a gap.
std::string Outline(PlaySchedule& schedule, int chunk, int64_t limit) {
    // Merges consecutive pieces of one kind into one entry, and starts a new entry at each
    // repetition start. It stops once Produced() reaches `limit`, so it may overshoot by up to
    // chunk - 1: with a limit of 500 and chunks of 256 it takes 512.
    std::string outline;
    // Starting at kEnd, with a length of 0, makes the first flush write nothing.
    PlayPiece::Kind kind = PlayPiece::kEnd;
    int64_t length = 0;
    int speed = 0;
    auto flush = [&] {
        if (length > 0)
            outline += (kind == PlayPiece::kSound
                            ? "S" + std::to_string(length) + "@" + std::to_string(speed)
                            : "G" + std::to_string(length)) +
                       " ";
        length = 0;
    };
    while (schedule.Produced() < limit) {
        const PlayPiece piece = schedule.Take(chunk);
        if (piece.kind == PlayPiece::kEnd)
            break;
        if (piece.kind != kind || piece.startsRepetition)
            flush();
        kind = piece.kind;
        speed = piece.speed;
        length += piece.length;
    }
    flush();
    return outline;
}

TEST(PlaySchedule, OnePlayIsTheStretchedRangeThenTheEnd) {
    for (auto [speed, expected] :
         {std::pair{100, "S1000@100 "}, std::pair{50, "S2000@50 "}, std::pair{75, "S1333@75 "}}) {
        PlaySchedule schedule(1000, kRate, speed, false);
        EXPECT_EQ(Outline(schedule, 512, 1 << 20), expected);
        // Once ended, further Take calls keep returning kEnd.
        EXPECT_EQ(schedule.Take(512).kind, PlayPiece::kEnd) << "stays ended";
    }
}

TEST(PlaySchedule, PiecesNeverCrossARepetitionOrAGap) {
    PlaySchedule schedule(1000, kRate, 100, true);
    int64_t at = 0;
    int repetitionsStarted = 0;
    // With chunks of 700, a sound run of 1000 comes as 700 + 300 and a gap of 3000 as 4 × 700 +
    // 200; a piece is cut at the boundary instead of spanning it.
    while (at < 3 * 4000) {
        const PlayPiece piece = schedule.Take(700);
        ASSERT_NE(piece.kind, PlayPiece::kEnd);
        const int64_t inPeriod = at % 4000;
        const bool sound = inPeriod < 1000;
        EXPECT_EQ(piece.kind == PlayPiece::kSound, sound) << at;
        EXPECT_EQ(piece.startsRepetition, inPeriod == 0) << at;
        EXPECT_LE(inPeriod + piece.length, sound ? 1000 : 4000) << at;
        repetitionsStarted += piece.startsRepetition;
        at += piece.length;
        // Produced() always equals the sum of the lengths taken.
        EXPECT_EQ(schedule.Produced(), at);
    }
    EXPECT_EQ(repetitionsStarted, 3);
}

TEST(PlaySchedule, SpeedChangesApplyFromTheNextRepetition) {
    PlaySchedule schedule(1000, kRate, 100, true);
    // Stops at 512 of output, partway through the first repetition.
    EXPECT_EQ(Outline(schedule, 256, 500), "S512@100 ");
    // The speed change does not touch the rest of this repetition. Its remaining 488 samples play
    // at 100, then the gap, then a repetition of 2000 at 50, then the next gap. At 9000 the
    // produced total is still below the limit of 9001, so one more chunk of 256 is taken.
    schedule.SetSpeed(50); // in the middle of the first repetition
    EXPECT_EQ(Outline(schedule, 256, 4000 + 2000 + 3000 + 1),
              "S488@100 G3000 S2000@50 G3000 S256@50 ");
}

TEST(PlaySchedule, EndingTheLoopLetsTheRepetitionUnderWayFinish) {
    PlaySchedule inSound(1000, kRate, 100, true);
    Outline(inSound, 100, 4500); // into the second repetition
    inSound.SetLoop(false);
    // At 4500 the second repetition has 500 samples left; they play, and no gap follows.
    EXPECT_EQ(Outline(inSound, 100, 1 << 20), "S500@100 ");

    PlaySchedule inGap(1000, kRate, 100, true);
    Outline(inGap, 100, 1500);
    inGap.SetLoop(false);
    // Stopped at 1500, which is inside the gap, so the play ends at once.
    EXPECT_EQ(inGap.Take(100).kind, PlayPiece::kEnd) << "the rest of the gap is not sent";
    inGap.SetLoop(true);
    // Setting the loop again does not revive a play that has ended.
    EXPECT_EQ(inGap.Take(100).kind, PlayPiece::kEnd) << "an ended play stays ended";
}

TEST(PlaySchedule, PositionsMapBackToTheRange) {
    // The schedule is run ahead to 7100 output samples before positions are asked for.
    PlaySchedule schedule(1000, kRate, 50, true); // 2000 of sound, 3000 of gap
    Outline(schedule, 512, 5000 + 2000 + 100);
    struct Case {
        int64_t consumed;
        bool ended, inGap;
        int repetition, offset, msLeft;
    } cases[] = {
        {0, false, false, 0, 0, 200},      {1000, false, false, 0, 500, 100},
        {1999, false, false, 0, 999, 0},   {2000, false, true, 0, 1000, 0},
        {4999, false, true, 0, 1000, 0},   {5000, false, false, 1, 0, 200},
        {6000, false, false, 1, 500, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.consumed);
        const PlayPosition at = schedule.At(c.consumed);
        EXPECT_EQ(at.ended, c.ended);
        EXPECT_EQ(at.inGap, c.inGap);
        EXPECT_EQ(at.repetition, c.repetition);
        EXPECT_EQ(at.offset, c.offset);
        EXPECT_EQ(at.msLeft, c.msLeft);
    }
    schedule.SetLoop(false);
    // With the loop ended, repetition 1 runs from 5000 to 7000, so 7000 is the end and the offset
    // there is the range end.
    const PlayPosition end = schedule.At(7000);
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.offset, 1000);
    EXPECT_FALSE(schedule.At(6000).ended) << "the last repetition still sounds";
}

TEST(PlaySchedule, WithoutLoopTheEndOfTheSoundIsTheEndOfThePlay) {
    PlaySchedule schedule(22050, 44100, 100, false);
    EXPECT_FALSE(schedule.At(0).ended) << "nothing taken yet";
    // msLeft is worked out from the position asked for, not from what was taken, so it is the same
    // before and after taking: 22050 samples at 44100 Hz is 500 ms.
    EXPECT_EQ(schedule.At(0).msLeft, 500);
    Outline(schedule, 512, 1 << 20);
    EXPECT_FALSE(schedule.At(22049).ended);
    EXPECT_EQ(schedule.At(0).msLeft, 500);
    const PlayPosition end = schedule.At(22050);
    EXPECT_TRUE(end.ended);
    EXPECT_FALSE(end.inGap);
    // Without a loop no gap follows, and the end falls exactly at the range's length.
    EXPECT_EQ(end.offset, 22050);
}

} // namespace
