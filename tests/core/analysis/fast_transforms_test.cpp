// The program's own transforms: FftPlan and RealFft against the direct DFT, and the
// per-frame FrameAnalyzer against widebandFrame on hand-made frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "core/analysis/FftPlan.h"
#include "core/analysis/FftPrimitives.h"
#include "core/analysis/FrameAnalyzer.h"
#include "core/analysis/MathConstants.h"
#include "core/analysis/RealFft.h"
#include "core/analysis/WidebandReference.h"

namespace {

// One bin of the direct DFT: the sum over t of x[t]·e^(i·sign·2πkt/n), with no 1/n factor. Sign −1
// gives the forward sum and +1 the inverse, so the FftPlan test expects both of its directions
// unscaled.
std::complex<double> dftBin(const std::vector<double>& re, const std::vector<double>& im, int k,
                            double sign) {
    size_t n = re.size();
    std::complex<double> sum;
    for (size_t t = 0; t < n; ++t) {
        // The angle is built in double from the left (sign·2.0 first), so k·t is never formed as
        // an integer product.
        sum += std::complex<double>(re[t], im[t]) * std::polar(1.0, sign * 2.0 * kPi * k * t / n);
    }
    return sum;
}

TEST(FftPlan, MatchesTheDirectDftBothWays) {
    for (int n : {2, 4, 8, 16, 32, 128, 1024}) { // odd and even numbers of stages
        std::vector<double> re(n), im(n);
        for (int t = 0; t < n; ++t) {
            // sin(1.3t) does not fall on a bin, so its energy spreads over every bin, and the
            // extra 2.0 at t = 3 adds an impulse on top; the imaginary part is non-zero so both
            // input arrays are exercised.
            re[t] = std::sin(1.3 * t) + (t == 3 ? 2.0 : 0.0);
            im[t] = 0.5 * std::cos(0.7 * t);
        }
        FftPlan plan(n);
        // Forward and Inverse work in place, so each gets its own copy, and re/im stay as the
        // input for dftBin.
        std::vector<double> r = re, i = im;
        plan.Forward(r.data(), i.data());
        std::vector<double> rInv = re, iInv = im;
        // Inverse is applied to the original input, not to the forward output, and is checked on
        // its own against the sign +1 sum rather than as a round trip.
        plan.Inverse(rInv.data(), iInv.data());
        for (int k = 0; k < n; ++k) {
            std::complex<double> expected = dftBin(re, im, k, -1.0);
            ASSERT_NEAR(r[k], expected.real(), 1e-9) << n << " " << k;
            ASSERT_NEAR(i[k], expected.imag(), 1e-9) << n << " " << k;
            std::complex<double> back = dftBin(re, im, k, 1.0);
            ASSERT_NEAR(rInv[k], back.real(), 1e-9) << n << " " << k;
            ASSERT_NEAR(iInv[k], back.imag(), 1e-9) << n << " " << k;
        }
    }
}

TEST(RealFft, MatchesTheDirectDftAndRoundTrips) {
    for (int n : {4, 8, 64, 4096}) {
        std::vector<double> x(n), zeros(n, 0.0);
        for (int t = 0; t < n; ++t) {
            // Samples reach about ±1002, so bins grow to roughly 1000·n/2; the tolerance 1e-7·n
            // grows with n for that reason.
            x[t] = std::sin(0.9 * t) * 1000.0 + (t % 5) - 2.0;
        }
        RealFft transform(n);
        // Forward yields n/2+1 bins, 0 through the Nyquist bin; for n = 4 that is 3.
        std::vector<double> re(n / 2 + 1), im(n / 2 + 1);
        transform.Forward(x.data(), re.data(), im.data());
        // The direct sum costs n steps per bin, so above 64 points only every 97th bin is checked:
        // for n = 4096 that is k = 0, 97, ..., 2037, 22 bins. Small sizes check every bin
        // including n/2.
        for (int k = 0; k <= n / 2; k += (n > 64 ? 97 : 1)) {
            std::complex<double> expected = dftBin(x, zeros, k, -1.0);
            ASSERT_NEAR(re[k], expected.real(), 1e-7 * n) << n << " " << k;
            ASSERT_NEAR(im[k], expected.imag(), 1e-7 * n) << n << " " << k;
        }
        // One slot past n holds 77 as a sentinel, checked below, so Inverse must write exactly n
        // samples.
        std::vector<double> back(n + 1, 77.0);
        transform.Inverse(re.data(), im.data(), back.data());
        for (int t = 0; t < n; ++t) {
            // Inverse is unscaled, so the round trip returns n times the input, and dividing by n
            // restores x.
            ASSERT_NEAR(back[t] / n, x[t], 1e-9) << n << " " << t;
        }
        EXPECT_EQ(back[n], 77.0);
    }
}

// FrameAnalyzer's outputs next to widebandFrame and the windowed power of the primitives.
void expectSameAsPlainSteps(const std::vector<double>& frame, double q) {
    int n = static_cast<int>(frame.size());
    int half = n / 2;
    std::vector<double> re(n), im(n), wide(n);
    // The plain reference: widebandFrame must report n/2 bins, and the windowed,
    // forward-transformed frame gives the power through powerPhase, whose half count is not needed
    // here.
    ASSERT_EQ(widebandFrame(frame.data(), n, 4, 0, 1, q, re.data(), im.data(), wide.data()), half);
    std::vector<double> winRe = frame, winIm(n, 0.0), power(n), phase(n);
    applyWindow(winRe.data(), n);
    fft(winRe.data(), winIm.data(), n, 0);
    int unused = 0;
    powerPhase(winRe.data(), winIm.data(), power.data(), phase.data(), n, &unused);

    FrameAnalyzer analyzer(n);
    // Bin half holds 5.0 as a sentinel, so Analyze must write only bins 0 to half−1, which the
    // last two checks confirm.
    std::vector<double> fastPower(half + 1, 5.0), fastWide(half + 1, 5.0);
    analyzer.Analyze(frame.data(), q, fastPower.data(), fastWide.data());
    // Tolerances are 1e-12 of the largest value in the lower half; the wideband peak is raised to
    // at least 1 so that a marked frame, whose lower half is all −1, still gets a tolerance of
    // 1e-12.
    double powerPeak = *std::max_element(power.begin(), power.begin() + half);
    double widePeak = std::max(1.0, *std::max_element(wide.begin(), wide.begin() + half));
    for (int k = 0; k < half; ++k) {
        ASSERT_NEAR(fastPower[k], power[k], 1e-12 * powerPeak) << k;
        ASSERT_NEAR(fastWide[k], wide[k], 1e-12 * widePeak) << k;
    }
    EXPECT_EQ(fastPower[half], 5.0);
    EXPECT_EQ(fastWide[half], 5.0);
}

TEST(FrameAnalyzer, MatchesThePlainStepsOnHandMadeFrames) {
    int n = 256;
    std::vector<double> tone(n), impulse(n, 0.0), stepFive(n, 0.0), flat(n);
    for (int t = 0; t < n; ++t) {
        // 10.3 cycles per frame lies between bins 10 and 11, so the tone leaks into its
        // neighbours; rounding gives integer samples, and the small sin(t) term adds a second,
        // weak component.
        tone[t] = std::round(3000.0 * std::sin(2.0 * kPi * 10.3 * t / n) + 50.0 * std::sin(t));
        flat[t] = t % 5; // spread 4: marked
    }
    impulse[100] = 20000.0;
    stepFive[n - 1] = 5.0; // spread exactly 5: analysed
    expectSameAsPlainSteps(tone, 0.0005);
    expectSameAsPlainSteps(impulse, 0.0005);
    expectSameAsPlainSteps(stepFive, 0.0005);
    expectSameAsPlainSteps(flat, 0.0005);
}

} // namespace
