// The transform primitives: tables, transforms against a direct DFT, phases, window, levels.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "core/analysis/FftPrimitives.h"
#include "core/analysis/MathConstants.h"

namespace {

// Direct DFT with the forward 1/n scaling.
std::vector<std::complex<double>> naiveDft(const std::vector<double>& re,
                                           const std::vector<double>& im) {
    // Runs in n² steps and divides each bin by n, matching fft's forward direction, which carries
    // the 1/n factor.
    size_t n = re.size();
    std::vector<std::complex<double>> out(n);
    for (size_t k = 0; k < n; ++k) {
        std::complex<double> sum;
        for (size_t t = 0; t < n; ++t) {
            sum += std::complex<double>(re[t], im[t]) * std::polar(1.0, -2.0 * kPi * k * t / n);
        }
        out[k] = sum / static_cast<double>(n);
    }
    return out;
}

TEST(FftPrimitives, SinTableForFourPoints) {
    // For n = 4 the table holds n + n/4 = 5 entries, sin(2πi/4) for i = 0 to 4, one full turn and
    // a quarter; the 99 at index 5 must survive.
    std::vector<double> table(5 + 1, 99.0); // one sentinel past the end
    makeSinTable(4, table.data());
    // Compared exactly, so the quarter-turn entries must come out as exact 0 and ±1, not as sin's
    // rounding residue near 1e-16.
    EXPECT_EQ(table, (std::vector<double>{0, 1, 0, -1, 0, 99.0}));
}

TEST(FftPrimitives, SinTableFollowsSine) {
    for (int n : {8, 64, 4096}) {
        std::vector<double> table(n + n / 4);
        makeSinTable(n, table.data());
        for (int i = 0; i < n + n / 4; ++i) {
            ASSERT_NEAR(table[i], std::sin(2.0 * kPi * i / n), 1e-12) << n << " " << i;
        }
    }
}

TEST(FftPrimitives, BitReverseEndsAfterItsLastEntry) {
    // For n = 8 each index has its three bits reversed, e.g. 1 = 001 becomes 100 = 4 and 3 = 011
    // becomes 110 = 6; the −7 sentinel shows exactly n entries are written.
    std::vector<int> table(8 + 1, -7);
    makeBitReverse(8, table.data());
    EXPECT_EQ(table, (std::vector<int>{0, 4, 2, 6, 1, 5, 3, 7, -7}));
    std::vector<int> four(4);
    makeBitReverse(4, four.data());
    EXPECT_EQ(four, (std::vector<int>{0, 2, 1, 3}));
}

TEST(FftPrimitives, ForwardMatchesDirectDftAndInverseRestores) {
    for (int n : {4, 8, 64, 512}) {
        std::vector<double> re(n), im(n);
        for (int t = 0; t < n; ++t) {
            re[t] = std::sin(0.3 * t) + 0.25 * (t % 7);
            im[t] = std::cos(0.11 * t * t);
        }
        auto expected = naiveDft(re, im);
        std::vector<double> r = re, i = im;
        // fft returns 0 on success; the last argument 0 selects forward and 1 inverse.
        ASSERT_EQ(fft(r.data(), i.data(), n, 0), 0);
        for (int k = 0; k < n; ++k) {
            ASSERT_NEAR(r[k], expected[k].real(), 1e-12) << n << " " << k;
            ASSERT_NEAR(i[k], expected[k].imag(), 1e-12) << n << " " << k;
        }
        // The inverse on the forward output restores the input with no further scaling, so the
        // whole 1/n sits in the forward direction.
        ASSERT_EQ(fft(r.data(), i.data(), n, 1), 0);
        for (int t = 0; t < n; ++t) {
            ASSERT_NEAR(r[t], re[t], 1e-12);
            ASSERT_NEAR(i[t], im[t], 1e-12);
        }
    }
}

TEST(FftPrimitives, LengthsWithoutTablesAreRefused) {
    std::vector<double> re = {1, 2, 3, 4, 5, 6}, im(6, 0.0);
    // 4 is accepted elsewhere, but 2 is refused like the non-powers of two, zero and a negative
    // length; each such call returns 1.
    for (int n : {0, 2, 3, 6, -4}) {
        EXPECT_EQ(fft(re.data(), im.data(), n, 0), 1) << n;
    }
    // A refused call leaves the input arrays as they were.
    EXPECT_EQ(re, (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

TEST(FftPrimitives, ConstantGoesToBinZeroOnly) {
    // With the 1/n factor, bin 0 holds the mean, 3.5, not the sum 56.
    std::vector<double> re(16, 3.5), im(16, 0.0);
    fft(re.data(), im.data(), 16, 0);
    EXPECT_NEAR(re[0], 3.5, 1e-15);
    for (int k = 1; k < 16; ++k) {
        EXPECT_NEAR(re[k], 0.0, 1e-15);
        EXPECT_NEAR(im[k], 0.0, 1e-15);
    }
}

TEST(FftPrimitives, PowerPhaseRules) {
    // The entries are picked so that bin 0 is 3+4i with power 25 and bin 1 is below the power
    // threshold. Bins 2 to 7 sit on both imaginary half-axes, on the negative real axis and in the
    // other three quadrants.
    std::vector<double> re = {3.0, 1e-9, 0.0, 0.0, -2.0, -1.0, -1.0, 1.0};
    std::vector<double> im = {4.0, 0.0, 2.0, -2.0, 0.0, 1.0, -1.0, -1.0};
    std::vector<double> power(8), phase(8);
    int half = -1;
    powerPhase(re.data(), im.data(), power.data(), phase.data(), 8, &half);
    // half is written as n/2 = 4.
    EXPECT_EQ(half, 4);
    EXPECT_DOUBLE_EQ(power[0], 25.0);
    // In the first quadrant, atan(im/re) equals the four-quadrant angle.
    EXPECT_DOUBLE_EQ(phase[0], std::atan(4.0 / 3.0));
    EXPECT_EQ(phase[1], 0.0); // power 1e-18: no phase
    EXPECT_DOUBLE_EQ(phase[2], kPi / 2);
    EXPECT_DOUBLE_EQ(phase[3], -kPi / 2);
    EXPECT_DOUBLE_EQ(phase[4], kPi); // never -pi
    EXPECT_DOUBLE_EQ(phase[5], 3 * kPi / 4);
    EXPECT_DOUBLE_EQ(phase[6], -3 * kPi / 4);
    EXPECT_DOUBLE_EQ(phase[7], -kPi / 4);
}

TEST(FftPrimitives, HammingWindowEndsAndSymmetry) {
    for (int n : {4, 2048, 4096}) {
        std::vector<double> w(n, 1.0);
        // w starts as ones, so after the in-place multiply it holds the window itself.
        applyWindow(w.data(), n);
        // Both end samples equal 0.54 − 0.46 = 0.08, the symmetric Hamming form whose cosine
        // completes its turn at i = n−1.
        EXPECT_NEAR(w[0], 0.08, 1e-15);
        EXPECT_NEAR(w[n - 1], 0.08, 1e-15);
        for (int i = 0; i < n; ++i) {
            ASSERT_NEAR(w[i], w[n - 1 - i], 1e-15) << n << " " << i;
        }
    }
}

TEST(FftPrimitives, PowerToDbWorkedValues) {
    std::vector<double> x = {4, 2, 0, 1};
    std::vector<double> db(4 + 1, 42.0);
    // powerToDb divides x in place by its largest value (4 → 1, 0.5, 0, 0.25), then takes
    // 20·log10: 0.5 gives −6.0206. The zero entry takes the lowest level of the positive entries,
    // 20·log10(0.25) = −12.0412.
    powerToDb(x.data(), db.data(), 4);
    EXPECT_EQ(x, (std::vector<double>{1, 0.5, 0, 0.25}));
    const double expected[] = {0.0, -6.0206, -12.0412, -12.0412};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(db[i], expected[i], 1e-4);
    }
    // The sentinel shows only n levels are written.
    EXPECT_EQ(db[4], 42.0);

    std::vector<double> zeros(4, 0.0), zeroDb(4, 1.0);
    powerToDb(zeros.data(), zeroDb.data(), 4);
    // With no positive value, every level comes out 0 dB.
    EXPECT_EQ(zeroDb, std::vector<double>(4, 0.0));
    powerToDb(nullptr, zeroDb.data(), 4); // nothing happens
}

TEST(FftPrimitives, PowerPairMapsTheWidebandOntoTheRangeOfTheSpectrum) {
    std::vector<double> a = {1000, 10, 0.5, 1};
    std::vector<double> b = {0, 2, 8, -1};
    std::vector<double> dbA(4), dbB(4);
    powerPairToDb(a.data(), dbA.data(), b.data(), dbB.data(), 4);
    // The range comes from a's peak alone, 20·log10(1000) = 60 dB. b's levels are range·(b/max b −
    // 1), so b = 2 gives 60·(0.25 − 1) = −45.
    double range = 20.0 * std::log10(1000.0);
    EXPECT_NEAR(dbB[2], 0.0, 1e-12);                      // b's peak at 0 dB
    EXPECT_NEAR(dbB[1], range * (2.0 / 8.0 - 1.0), 1e-9); // linear in b
    EXPECT_NEAR(dbB[0], dbB[1], 1e-12);                   // non-positive: b's floor
    EXPECT_NEAR(dbB[3], dbB[1], 1e-12);
    EXPECT_NEAR(dbA[0], 0.0, 1e-12);

    // a's peak 0.5 gives a range of 20·log10(0.5) < 0, and the wideband levels are then all set to
    // 0.
    std::vector<double> quiet = {0.5, 0.1, 0.2, 0.0};
    std::vector<double> wide = {0, 3, 1, 2};
    powerPairToDb(quiet.data(), dbA.data(), wide.data(), dbB.data(), 4);
    EXPECT_EQ(dbB, std::vector<double>(4, 0.0)); // a's peak at or below 1
}

} // namespace
