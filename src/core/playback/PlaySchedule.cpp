/*
 * Turns a range of recording samples into a stream of output pieces. Take hands out sound, then,
 * while looping, a gap of silence and the next repetition, and records each repetition's start,
 * length and speed as it begins. At maps an already produced output sample back through that
 * record. Both read m_produced and m_repetitions, so At can only answer for samples Take has
 * produced.
 */
#include "core/playback/PlaySchedule.h"

#include <algorithm>

#include "core/playback/PlaySpeed.h"

// The sample rate is kept at 1 or more because At divides by it; the gap is 300 ms of output, e.g.
// 13230 samples at 44100 Hz.
PlaySchedule::PlaySchedule(int rangeLength, int sampleRate, int speedPercent, bool loop)
    : m_rangeLength(std::max(rangeLength, 0)), m_sampleRate(std::max(sampleRate, 1)),
      m_gapLength(LoopGapLength(sampleRate)), m_speed(speedPercent), m_loop(loop) {}

void PlaySchedule::SetSpeed(int speedPercent) {
    m_speed = speedPercent;
}

void PlaySchedule::SetLoop(bool loop) {
    m_loop = loop;
}

// Opens a repetition at the current speed, e.g. n = 1000 at 50 % lasts 2000 output samples, and
// gives at most count of them; a range that stretches to nothing ends the schedule at once.
PlayPiece PlaySchedule::StartRepetition(int count) {
    const int length = StretchedLength(m_rangeLength, m_speed);
    if (length <= 0) {
        m_ended = true;
        return PlayPiece{};
    }
    m_repetitions.push_back({m_produced, length, m_speed});
    PlayPiece piece;
    piece.kind = PlayPiece::kSound;
    piece.length = std::min(count, length);
    piece.startsRepetition = true;
    piece.speed = m_speed;
    m_produced += piece.length;
    return piece;
}

PlayPiece PlaySchedule::Take(int count) {
    // A non-positive count gives a kEnd piece but does not end the schedule.
    if (m_ended || count <= 0)
        return PlayPiece{};
    if (m_repetitions.empty())
        return StartRepetition(count);
    const Repetition& last = m_repetitions.back();
    const int64_t soundEnd = last.start + last.length;
    PlayPiece piece;
    if (m_produced < soundEnd) {
        piece.kind = PlayPiece::kSound;
        piece.length = static_cast<int>(std::min<int64_t>(count, soundEnd - m_produced));
        piece.speed = last.speed;
    } else if (!m_loop) {
        m_ended = true;
        return piece;
    } else if (m_produced < soundEnd + m_gapLength) {
        piece.kind = PlayPiece::kGap;
        piece.length =
            static_cast<int>(std::min<int64_t>(count, soundEnd + m_gapLength - m_produced));
    } else {
        return StartRepetition(count);
    }
    m_produced += piece.length;
    return piece;
}

PlayPosition PlaySchedule::At(int64_t consumed) const {
    PlayPosition at;
    if (m_repetitions.empty()) { // the first output is yet to be taken
        at.ended = m_ended;
        at.msLeft = static_cast<int>(int64_t{StretchedLength(m_rangeLength, m_speed)} * 1000 /
                                     m_sampleRate);
        return at;
    }
    // The repetition that started last at or before `consumed`; few are ever searched, since
    // the position trails the production by a few device buffers at most.
    size_t index = m_repetitions.size() - 1;
    while (index > 0 && m_repetitions[index].start > consumed)
        --index;
    const Repetition& r = m_repetitions[index];
    at.repetition = static_cast<int>(index);
    // A sample before the repetition's start counts as its first. Example: n = 1000, r.length =
    // 2000 and played = 500 give offset 250 and, at 1000 Hz, 1500 ms left.
    const int64_t played = std::max<int64_t>(consumed - r.start, 0);
    if (played < r.length) {
        at.ended = false;
        at.offset = RecordingOffset(played, r.length, m_rangeLength);
        at.msLeft = static_cast<int>((r.length - played) * 1000 / m_sampleRate);
        return at;
    }
    at.offset = m_rangeLength;
    const bool lastOne = index + 1 == m_repetitions.size();
    // Past its sound, only the last repetition can be the end; an earlier one is always followed
    // by a gap.
    at.ended = lastOne && (m_ended || !m_loop);
    at.inGap = !at.ended;
    return at;
}
