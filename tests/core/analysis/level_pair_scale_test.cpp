// The fast level conversion against the plain one: the vector logarithm and exponential
// against the C library, LevelPairScale against powerPairToDb on arrays with the awkward
// entries, and finishMaps against ReferenceFinishMaps on the same power maps of real speech
// (levels, the spectrogram's greys and the tracks).
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "AnalysisFixture.h"
#include "core/analysis/FftPrimitives.h"
#include "core/analysis/FrameAnalysis.h"
#include "core/analysis/LevelMaps.h"
#include "core/analysis/LevelPairScale.h"
#include "core/analysis/Tracks.h"
#include "core/analysis/VectorMath.h"
#include "core/analysis/WidebandReference.h"
#include "core/canvas/CanvasArithmetic.h"

namespace {

// The distance of value from exact in units of exact's last place; equal values give 0 before any
// ulp is computed, which also covers an exact of 0.
double ulpsApart(double value, double exact) {
    if (value == exact) {
        return 0.0;
    }
    // nextafter towards +∞ on the magnitude gives the spacing of doubles just above |exact|; at a
    // power of two that is the larger of the two spacings around it.
    double ulp = std::nextafter(std::fabs(exact), INFINITY) - std::fabs(exact);
    return std::fabs(value - exact) / ulp;
}

TEST(VectorMath, LogAndExpAgreeWithTheLibraryToTheLastPlace) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    // Exponential arguments are spread uniformly across the range given by vmath's two bounds.
    std::uniform_real_distribution<double> argument(vmath::kExpLowest, vmath::kExpHighest);
    double worstLog = 0.0;
    double worstExp = 0.0;
    for (int i = 0; i < 200000; ++i) {
        // A mantissa in [1, 2) times 2^e with e from −1022 to 1023 (random() % 2046 gives 0 to
        // 2045), so every x is a positive normal double across the whole exponent range.
        double x = std::ldexp(mantissa(random), static_cast<int>(random() % 2046) - 1022);
        worstLog = std::max(worstLog, ulpsApart(vmath::LogOfNormal(x), std::log(x)));
        double y = argument(random);
        worstExp = std::max(worstExp, ulpsApart(vmath::ExpInRange(y), std::exp(y)));
    }
    // Both worst cases over the 200000 draws must stay within 2 ulps.
    EXPECT_LE(worstLog, 2.0);
    EXPECT_LE(worstExp, 2.0);
    // Edge points: the smallest and largest normal doubles, the powers of two next to 1, √½ and
    // √2, and the two doubles adjacent to 1.
    const double logPoints[] = {1.0,
                                DBL_MIN,
                                DBL_MAX,
                                0.5,
                                2.0,
                                std::sqrt(0.5),
                                std::sqrt(2.0),
                                1.0 + DBL_EPSILON,
                                1.0 - DBL_EPSILON / 2};
    for (double x : logPoints) {
        EXPECT_LE(ulpsApart(vmath::LogOfNormal(x), std::log(x)), 2.0) << x;
    }
    // log(1) must be exactly 0, not merely close.
    EXPECT_EQ(vmath::LogOfNormal(1.0), 0.0);
    // Zero, both bounds, ±½·ln 2, and a tiny negative argument whose exponential rounds to 1.
    const double expPoints[] = {
        0.0,    vmath::kExpLowest, vmath::kExpHighest, -0.5 * std::log(2.0), 0.5 * std::log(2.0),
        -1e-300};
    for (double x : expPoints) {
        EXPECT_LE(ulpsApart(vmath::ExpInRange(x), std::exp(x)), 2.0) << x;
    }
}

// The plain conversion of copies of a and b (it normalises its inputs in place).
void plainLevels(std::vector<double> a, std::vector<double> b, std::vector<double>& dbA,
                 std::vector<double>& dbB) {
    // Preset to 99 so that an entry the conversion skips would show.
    dbA.assign(a.size(), 99.0);
    dbB.assign(b.size(), 99.0);
    // a and b are copies taken by value, so the in-place normalisation never reaches the caller's
    // arrays.
    powerPairToDb(a.data(), dbA.data(), b.data(), dbB.data(), static_cast<int>(a.size()));
}

struct PairCase {
    const char* name;
    std::vector<double> a;
    std::vector<double> b;
};

std::vector<PairCase> pairCases() {
    // A fixed seed makes each run draw the same values.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> decades(-30.0, 9.0);
    std::vector<double> speechA(5000);
    std::vector<double> speechB(5000);
    for (size_t i = 0; i < speechA.size(); ++i) {
        // Powers range over 10^−30 to 10^9.
        speechA[i] = std::pow(10.0, decades(random));
        // Every 97th wideband entry (entry 0 included) is −1, and every other 89th entry is 0,
        // giving marked and empty bins among the random ones.
        speechB[i] = i % 97 == 0 ? -1.0 : i % 89 == 0 ? 0.0 : std::pow(10.0, decades(random));
    }
    return {
        {"powers over forty decades, marked and empty bins", speechA, speechB},
        {"zeros and negatives", {4, 2, 0, 1, -3, 8}, {0, 5, -1, 2, 1, 0}},
        {"a peak below 1: every wideband level 0", {0.5, 0.25, 0, 0.1}, {1, 2, 3, 0}},
        {"a peak of exactly 1", {1, 0.5, 0.25}, {3, 2, 1}},
        {"all zero", {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"one positive value each", {0, 1e6, 0}, {0, 0, 7}},
        {"equal wideband values", {1e6, 1e3, 10}, {2, 2, 2}},
        {"no positive wideband value", {1e6, 1e3, 10}, {-1, 0, -1}},
        {"ratios below the smallest normal double", {1e10, 1e-300, 3e-305, 1}, {1, 2, 3, 4}},
        {"a wideband value that underflows when scaled", {1e10, 1, 1}, {1e300, 1e-30, 1}},
    };
}

// Each case converts through powerPairToDb on copies and through LevelPairScale on the arrays
// themselves. The levels must agree within 1e-9 dB, the inputs must come back unchanged, and the
// sentinels show exactly size entries are written.
TEST(LevelPairScale, AgreesWithPowerPairToDbAndLeavesThePowersAlone) {
    for (const PairCase& c : pairCases()) {
        std::vector<double> plainA, plainB;
        plainLevels(c.a, c.b, plainA, plainB);
        std::vector<double> a = c.a;
        std::vector<double> b = c.b;
        std::vector<double> dbA(a.size() + 1, 99.0); // one sentinel past the end
        std::vector<double> dbB(b.size() + 1, 99.0);
        // The constructor takes its scale from the whole arrays; Convert then applies it to
        // whatever range it is given.
        LevelPairScale scale(a.data(), b.data(), static_cast<long long>(a.size()));
        scale.Convert(a.data(), b.data(), dbA.data(), dbB.data(), static_cast<long long>(a.size()));
        EXPECT_EQ(a, c.a) << c.name;
        EXPECT_EQ(b, c.b) << c.name;
        EXPECT_EQ(dbA.back(), 99.0) << c.name;
        EXPECT_EQ(dbB.back(), 99.0) << c.name;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(dbA[i], plainA[i], 1e-9) << c.name << ", entry " << i;
            EXPECT_NEAR(dbB[i], plainB[i], 1e-9) << c.name << ", entry " << i;
        }
    }
}

// A part of the arrays converted on the scale of the whole: the rows of a map.
TEST(LevelPairScale, PartsOfTheArraysUseTheScaleOfTheWhole) {
    const PairCase c = pairCases()[0];
    std::vector<double> plainA, plainB;
    plainLevels(c.a, c.b, plainA, plainB);
    LevelPairScale scale(c.a.data(), c.b.data(), static_cast<long long>(c.a.size()));
    std::vector<double> dbA(100), dbB(100);
    // 100 entries from offset 1234 must match the plain levels of the whole array at the same
    // indices, so the scale used is the whole array's, not that slice's.
    scale.Convert(c.a.data() + 1234, c.b.data() + 1234, dbA.data(), dbB.data(), 100);
    for (int i = 0; i < 100; ++i) {
        EXPECT_NEAR(dbA[i], plainA[1234 + i], 1e-9) << i;
        EXPECT_NEAR(dbB[i], plainB[1234 + i], 1e-9) << i;
    }
}

// The greys of the spectrogram as the lower canvas draws them at a common size.
std::vector<unsigned char> pictureOf(const CWorkMemory& work, const CWavPara& wave) {
    // Greys of the wideband level map: m_repeatTimes frames of ssft/2 bins, drawn over the clipped
    // frequency span at 1200 × 400 between the recording's dB limits.
    return RenderMapGreys(work.m_wideDbMap, work.m_repeatTimes, work.m_ssftSize / 2,
                          wave.m_sampleFreq,
                          ClipFrequencySpan(wave.m_freqLow, wave.m_freqHigh, wave.m_sampleFreq),
                          1200, 400, wave.m_dbMin, wave.m_dbMax);
}

class FinishMapsTest : public ::testing::TestWithParam<std::string> {};

// One run's power maps, their levels made both ways, and in the memory of the power maps.
TEST_P(FinishMapsTest, SamePowersGiveThePlainLevelsPictureAndTracks) {
    // Loaded twice so that each conversion has a memory of its own.
    LoadedRecording fast = loadFixture(GetParam());
    LoadedRecording plain = loadFixture(GetParam());
    ASSERT_EQ(fast.loadStatus, kLoadDone);
    ASSERT_EQ(plain.loadStatus, kLoadDone);
    CWorkMemory& a = *fast.work;
    CWorkMemory& b = *plain.work;
    // A third memory sized like a's; it receives the same powers, and its levels must match a's
    // bit for bit.
    CWorkMemory shared(true);
    ASSERT_EQ(shared.setSizes(a.m_ssftSize, a.m_totalLength, 0, a.m_interval, a.m_repeatTimes), 0);
    // The powers are computed once on a and copied to b and to shared, so all three conversions
    // start from identical maps of frames × ssft/2 values.
    ASSERT_EQ(AnalyzeAllFrames(a, fast.wave->m_noiseParameter), 0);
    long long size = static_cast<long long>(a.m_repeatTimes) * (a.m_ssftSize / 2);
    std::copy(a.m_winPowerMap, a.m_winPowerMap + size, b.m_winPowerMap);
    std::copy(a.m_widePowerMap, a.m_widePowerMap + size, b.m_widePowerMap);
    std::copy(a.m_winPowerMap, a.m_winPowerMap + size, shared.m_winPowerMap);
    std::copy(a.m_widePowerMap, a.m_widePowerMap + size, shared.m_widePowerMap);
    // A copy of the wideband powers, to show that finishMaps leaves them unchanged.
    const std::vector<double> powers(a.m_widePowerMap, a.m_widePowerMap + size);

    finishMaps(a);
    ReferenceFinishMaps(b);
    finishMaps(shared);
    EXPECT_TRUE(std::equal(powers.begin(), powers.end(), a.m_widePowerMap));
    double worst = 0.0;
    for (long long i = 0; i < size; ++i) {
        worst = std::max(worst, std::fabs(a.m_winDbMap[i] - b.m_winDbMap[i]));
        worst = std::max(worst, std::fabs(a.m_wideDbMap[i] - b.m_wideDbMap[i]));
    }
    // The fast and plain levels differ by at most 1e-9 dB anywhere in either map.
    EXPECT_LE(worst, 1e-9);
    EXPECT_TRUE(std::equal(a.m_winDbMap, a.m_winDbMap + size, shared.m_winDbMap));
    EXPECT_TRUE(std::equal(a.m_wideDbMap, a.m_wideDbMap + size, shared.m_wideDbMap));
    // Those small differences must not change any grey.
    EXPECT_EQ(pictureOf(a, *fast.wave), pictureOf(b, *plain.wave));

    // Tracks are computed from each memory's levels; the pitch must match exactly and the other
    // three tracks within 1e-12.
    ASSERT_EQ(computeTracks(a, fast.wave->m_sampleFreq), 0);
    ASSERT_EQ(computeTracks(b, plain.wave->m_sampleFreq), 0);
    for (int i = 0; i < a.m_repeatTimes; ++i) {
        ASSERT_EQ(a.m_pitchTrack[i], b.m_pitchTrack[i]) << "frame " << i;
        ASSERT_NEAR(a.m_powerTrack[i], b.m_powerTrack[i], 1e-12) << "frame " << i;
        ASSERT_NEAR(a.m_pitchLevelTrack[i], b.m_pitchLevelTrack[i], 1e-12) << "frame " << i;
        ASSERT_NEAR(a.m_harmonicTrack[i], b.m_harmonicTrack[i], 1e-12) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Speech, FinishMapsTest,
                         ::testing::Values("speech_44k.wav", "speech_16k.wav"));

} // namespace
