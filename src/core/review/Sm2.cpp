/*
 * Computes one SM-2 step, with EF in integer hundredths.
 */
#include "core/review/Sm2.h"

#include <algorithm>

Sm2State Sm2Step(const Sm2State& state, int quality) {
    const int q = std::clamp(quality, 0, 5);
    const int miss = 5 - q;
    Sm2State next;
    // 0.1 - miss * (0.08 + miss * 0.02), in hundredths
    next.easiness = std::max(kSm2MinEasiness, state.easiness + 10 - miss * (8 + miss * 2));
    if (q < kSm2PassQuality) {
        next.repetitions = 0;
        next.interval = 1;
        return next;
    }
    next.repetitions = state.repetitions + 1;
    if (next.repetitions == 1)
        next.interval = 1;
    else if (next.repetitions == 2)
        next.interval = 6;
    else
        next.interval = int(std::min<long long>(
            kSm2MaxInterval, (static_cast<long long>(state.interval) * next.easiness + 50) / 100));
    return next;
}
