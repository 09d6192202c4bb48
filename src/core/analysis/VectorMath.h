// Natural logarithm and exponential for loops over whole maps: branch-free and call-free, so
// that the compiler can vectorise the loops that use them. Both stay within a few units in
// the last place of std::log and std::exp on the ranges stated; outside those ranges the
// results are meaningless and callers pick std::log / std::exp for such entries instead.
// Reentrant: pure functions.
#pragma once

#include <cstdint>
#include <cstring>

namespace vmath {

// Smallest positive normal double: LogOfNormal needs x at least this.
constexpr double kSmallestNormal = 2.2250738585072014e-308;
// ExpInRange needs x within these (2^-1022 ... 2^1023 for the scale factor).
constexpr double kExpLowest = -708.0;
constexpr double kExpHighest = 709.0;

inline std::uint64_t BitsOf(double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

inline double DoubleOf(std::uint64_t u) {
    double x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}

// ln x for a positive normal x. x = 2^k m with m in [sqrt(1/2), sqrt(2)); with f = m - 1 and
// s = f / (2 + f), ln m = f - f^2/2 + s (f^2/2 + R(s^2)), R a minimax polynomial (the classic
// fdlibm coefficients); ln 2 is split so that k ln 2 is exact in its high part.
inline double LogOfNormal(double x) {
    const std::uint64_t kSqrtHalfBits = 0x3fe6a09e667f3bcdULL;
    const std::uint64_t kOneBits = 0x3ff0000000000000ULL;
    const std::uint64_t kMantissa = 0x000fffffffffffffULL;
    // The exponent as a double without an int-to-double conversion: 2^52 + field, minus both.
    const std::uint64_t kTwoTo52Bits = 0x4330000000000000ULL;
    const double kTwoTo52 = 4503599627370496.0;
    const double kLn2High = 6.93147180369123816490e-01;
    const double kLn2Low = 1.90821492927058770002e-10;
    const double kLg1 = 6.666666666666735130e-01;
    const double kLg2 = 3.999999999940941908e-01;
    const double kLg3 = 2.857142874366239149e-01;
    const double kLg4 = 2.222219843214978396e-01;
    const double kLg5 = 1.818357216161805012e-01;
    const double kLg6 = 1.531383769920937332e-01;
    const double kLg7 = 1.479819860511658591e-01;

    // Adding 1 - sqrt(1/2) in the bit pattern carries into the exponent exactly when the
    // mantissa is at least sqrt(2)/2 of the next power: k counts from [sqrt(1/2), sqrt(2)).
    std::uint64_t u = BitsOf(x) + (kOneBits - kSqrtHalfBits);
    double k = DoubleOf(kTwoTo52Bits | (u >> 52)) - (kTwoTo52 + 1023.0);
    double m = DoubleOf((u & kMantissa) + kSqrtHalfBits);
    double f = m - 1.0;
    double halfSquare = 0.5 * f * f;
    double s = f / (2.0 + f);
    double z = s * s;
    double w = z * z;
    double even = w * (kLg2 + w * (kLg4 + w * kLg6));
    double odd = z * (kLg1 + w * (kLg3 + w * (kLg5 + w * kLg7)));
    double r = even + odd;
    return s * (halfSquare + r) + k * kLn2Low - halfSquare + f + k * kLn2High;
}

// e^x for kExpLowest <= x <= kExpHighest: x = k ln 2 + r with k the nearest integer and
// |r| <= ln(2)/2, e^r by its Taylor polynomial to r^13 (remainder below 2e-17), times 2^k
// built in the exponent field.
inline double ExpInRange(double x) {
    const double kInvLn2 = 1.4426950408889634074;
    const double kLn2High = 6.93147180369123816490e-01; // k * kLn2High is exact for |k| < 2^21
    const double kLn2Low = 1.90821492927058770002e-10;
    // Adding 1.5 * 2^52 rounds to an integer held in the low bits of the sum.
    const double kRound = 6755399441055744.0;
    const std::uint64_t kRoundBits = 0x4338000000000000ULL;

    double shifted = x * kInvLn2 + kRound;
    std::uint64_t kBits = BitsOf(shifted) - kRoundBits; // k, two's complement
    double k = shifted - kRound;
    double r = (x - k * kLn2High) - k * kLn2Low;
    double p = 1.0 / 6227020800.0; // 1/13!
    p = p * r + 1.0 / 479001600.0;
    p = p * r + 1.0 / 39916800.0;
    p = p * r + 1.0 / 3628800.0;
    p = p * r + 1.0 / 362880.0;
    p = p * r + 1.0 / 40320.0;
    p = p * r + 1.0 / 5040.0;
    p = p * r + 1.0 / 720.0;
    p = p * r + 1.0 / 120.0;
    p = p * r + 1.0 / 24.0;
    p = p * r + 1.0 / 6.0;
    p = p * r + 0.5;
    p = p * r + 1.0;
    p = p * r + 1.0;
    double scale = DoubleOf((kBits + 1023) << 52);
    return p * scale;
}

} // namespace vmath
