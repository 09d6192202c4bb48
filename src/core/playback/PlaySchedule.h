// PlaySchedule: what one play sends to the speaker, counted in output samples. A play is
// the range of n recording samples stretched to a speed; while the loop is on, the range
// starts again after a gap of silence, repetition after repetition. A repetition's speed is
// fixed when it starts (a new speed applies from the next one); ending the loop makes the
// repetition under way the last.
//
// The producer of the sound asks for the output piece by piece (Take); whoever shows the
// position asks where an output sample already taken lies (At). Not thread-safe: the sound
// player calls both under its device lock.
#pragma once

#include <cstdint>
#include <vector>

struct PlayPiece {
    enum Kind { kSound, kGap, kEnd };
    Kind kind = kEnd;
    int length = 0;                // output samples; 0 for kEnd
    bool startsRepetition = false; // kSound: the first piece of a repetition
    int speed = 0;                 // kSound: the repetition's speed in percent
};

struct PlayPosition {
    bool ended = true;  // every output sample of the play has been consumed
    bool inGap = false; // between two repetitions of a loop
    int repetition = 0; // counted from 0
    int offset = 0;     // recording samples into the range, 0 … n; n in a gap and at the end
    int msLeft = 0;     // milliseconds of sound left in this repetition
};

class PlaySchedule {
public:
    // rangeLength n > 0 recording samples at sampleRate > 0 Hz.
    PlaySchedule(int rangeLength, int sampleRate, int speedPercent, bool loop);

    void SetSpeed(int speedPercent); // for the repetitions that start from now on
    void SetLoop(bool loop);         // off: no repetition starts any more
    bool IsLooping() const { return m_loop; }

    // The next output, at most `count` (> 0) samples of one kind, and moves past it. Once the
    // last repetition's sound has been taken, every call gives kEnd.
    PlayPiece Take(int count);
    int64_t Produced() const { return m_produced; }

    // Where output sample `consumed` (at most Produced()) of the play lies.
    PlayPosition At(int64_t consumed) const;

private:
    struct Repetition {
        int64_t start; // first output sample
        int length;    // output samples of sound
        int speed;     // percent
    };
    PlayPiece StartRepetition(int count);

    int m_rangeLength;
    int m_sampleRate;
    int m_gapLength;
    int m_speed;
    bool m_loop;
    bool m_ended = false; // kEnd has been given
    int64_t m_produced = 0;
    std::vector<Repetition> m_repetitions;
};
