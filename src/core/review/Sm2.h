// The review schedule's model: SM-2, the spaced-repetition algorithm P. Wozniak published in
// 1990 for SuperMemo 2 (the one flash-card programs have used since).
//
// Why SM-2 and not FSRS: SM-2 needs no fitted parameters (FSRS has about twenty weights fitted
// to other people's review logs, and a learner here has a few dozen reviews, too few to fit
// their own), its whole state is three small numbers recomputed from history.tsv on every
// read, and a step can be worked by hand, so the tests hold it against hand-worked tables.
// What it costs: its intervals follow a fixed growth rather than a model of forgetting.
//
// One step, after a review graded with quality q (0-5; 3 or more is a pass):
//   EF' = max(1.3, EF + 0.1 - (5 - q) * (0.08 + (5 - q) * 0.02))   (EF starts at 2.5)
//   a pass:  repetitions n' = n + 1; interval 1 day for n' = 1, 6 days for n' = 2, and
//            interval * EF' for n' > 2 (EF' is the factor just modified, as in the original
//            description; rounded half up to whole days; at most kSm2MaxInterval)
//   a lapse: n' = 0 and the interval starts again at 1 day (EF' still applies).
// EF is kept in hundredths as an integer: every step changes it by a whole number of
// hundredths, so the arithmetic is exact and the same on every machine.
// The original's same-day drill of items below quality 4 is left out: a phrase is practised
// again in the program whenever the learner likes. wx-free; reentrant.
#pragma once

constexpr int kSm2StartEasiness = 250; // EF 2.5 in hundredths
constexpr int kSm2MinEasiness = 130;   // EF 1.3
constexpr int kSm2PassQuality = 3;
// Intervals stop growing here (100 years): a phrase passed every day for years must not
// overflow the day arithmetic.
constexpr int kSm2MaxInterval = 36500;

struct Sm2State {
    int repetitions = 0;              // passes in a row
    int easiness = kSm2StartEasiness; // EF in hundredths
    int interval = 0;                 // days to the next review; 0 before the first
};

// The state after one review of quality (clamped to 0-5).
Sm2State Sm2Step(const Sm2State& state, int quality);
