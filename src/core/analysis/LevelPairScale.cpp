// The two passes of the fast level conversion.
#include "core/analysis/LevelPairScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/analysis/VectorClones.h"
#include "core/analysis/VectorMath.h"

namespace {

const double kDbPerNeper = 8.6858896380650365530; // 20 / ln 10
const double kNone = std::numeric_limits<double>::infinity();

// Running peaks (from 0) and smallest positive values (+inf when none) of a and b, in four
// lanes each so that the comparisons do not wait for one another.
struct Extremes {
    double aPeak = 0.0;
    double aLeast = kNone;
    double bPeak = 0.0;
    double bLeast = kNone;
};

Extremes scanExtremes(const double* a, const double* b, long long n) {
    const int kLanes = 4;
    double aPeak[kLanes] = {}, bPeak[kLanes] = {};
    double aLeast[kLanes] = {kNone, kNone, kNone, kNone};
    double bLeast[kLanes] = {kNone, kNone, kNone, kNone};
    long long i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        for (int j = 0; j < kLanes; ++j) {
            double x = a[i + j];
            double y = b[i + j];
            aPeak[j] = x > aPeak[j] ? x : aPeak[j];
            bPeak[j] = y > bPeak[j] ? y : bPeak[j];
            aLeast[j] = x > 0.0 && x < aLeast[j] ? x : aLeast[j];
            bLeast[j] = y > 0.0 && y < bLeast[j] ? y : bLeast[j];
        }
    }
    for (; i < n; ++i) {
        aPeak[0] = std::max(aPeak[0], a[i]);
        bPeak[0] = std::max(bPeak[0], b[i]);
        aLeast[0] = a[i] > 0.0 ? std::min(aLeast[0], a[i]) : aLeast[0];
        bLeast[0] = b[i] > 0.0 ? std::min(bLeast[0], b[i]) : bLeast[0];
    }
    Extremes e;
    for (int j = 0; j < kLanes; ++j) {
        e.aPeak = std::max(e.aPeak, aPeak[j]);
        e.bPeak = std::max(e.bPeak, bPeak[j]);
        e.aLeast = std::min(e.aLeast, aLeast[j]);
        e.bLeast = std::min(e.bLeast, bLeast[j]);
    }
    return e;
}

// Smallest positive value of scale * x[i] / divisor (+inf when none): only needed when the
// smallest positive x underflows to 0 on the way.
double smallestPositiveScaled(const double* x, long long n, double scale, double divisor) {
    double least = kNone;
    for (long long i = 0; i < n; ++i) {
        double v = scale * x[i] / divisor;
        if (v > 0.0 && v < least) {
            least = v;
        }
    }
    return least;
}

// 20 log10(a / peak), or the floor where a is not positive; branch-free for the vectoriser,
// valid where a / peak is not below the smallest normal double.
inline double levelOfPower(double a, double peak, double floorDb) {
    double x = a / peak;
    double normal = x >= vmath::kSmallestNormal ? x : 1.0;
    double level = kDbPerNeper * vmath::LogOfNormal(normal);
    return x > 0.0 ? level : floorDb;
}

// levelOfPower for any ratio: below the smallest normal double through std::log10.
inline double exactLevelOfPower(double a, double peak, double floorDb) {
    double x = a / peak;
    return x > 0.0 && x < vmath::kSmallestNormal ? 20.0 * std::log10(x)
                                                 : levelOfPower(a, peak, floorDb);
}

// 20/ln10 (t - top) with t = weight * b / peak, or the floor where t is not positive; weight 0
// (no positive t on this scale) gives the flat map's 0 everywhere, floor and top being 0.
inline double levelOfWideband(double b, double weight, double peak, double top, double floorDb) {
    double t = weight * b / peak;
    return t > 0.0 ? kDbPerNeper * (t - top) : floorDb;
}

} // namespace

LevelPairScale::LevelPairScale(const double* a, const double* b, long long n) {
    Scan(a, b, n);
}

void LevelPairScale::Scan(const double* a, const double* b, long long n) {
    Extremes e = scanExtremes(a, b, n);
    m_aPeak = e.aPeak > 0.0 ? e.aPeak : 1.0;
    // Ratios and scaled values are monotonic in the powers, so the smallest ones belong to
    // the smallest powers, unless they underflow to 0.
    double aLeast = e.aLeast == kNone ? kNone : e.aLeast / m_aPeak;
    if (aLeast == 0.0) {
        aLeast = smallestPositiveScaled(a, n, 1.0, m_aPeak);
    }
    m_aSubnormal = aLeast < vmath::kSmallestNormal;
    m_aFloorDb = aLeast < 1.0 ? 20.0 * std::log10(aLeast) : 0.0;

    m_bWeight = std::log(m_aPeak);
    m_bPeak = e.bPeak > 0.0 ? e.bPeak : 1.0;
    double bLeast = e.bLeast == kNone ? kNone : m_bWeight * e.bLeast / m_bPeak;
    if (m_bWeight > 0.0 && bLeast == 0.0) {
        bLeast = smallestPositiveScaled(b, n, m_bWeight, m_bPeak);
    }
    m_bFlat = !(m_bWeight > 0.0) || bLeast == kNone;
    if (!m_bFlat) {
        m_bTop = m_bWeight * m_bPeak / m_bPeak;
        m_bFloorDb = kDbPerNeper * (bLeast - m_bTop);
    }
}

SORVANTA_VECTOR_CLONES void LevelPairScale::Convert(const double* a, const double* b, double* dbA,
                                                    double* dbB, long long count) const {
    const double aPeak = m_aPeak;
    const double aFloorDb = m_aFloorDb;
    if (m_aSubnormal) {
        for (long long i = 0; i < count; ++i) {
            dbA[i] = exactLevelOfPower(a[i], aPeak, aFloorDb);
        }
    } else {
        for (long long i = 0; i < count; ++i) {
            dbA[i] = levelOfPower(a[i], aPeak, aFloorDb);
        }
    }
    const double weight = m_bFlat ? 0.0 : m_bWeight; // flat: every level 0
    const double bPeak = m_bPeak;
    const double top = m_bTop;
    const double bFloorDb = m_bFloorDb;
    for (long long i = 0; i < count; ++i) {
        dbB[i] = levelOfWideband(b[i], weight, bPeak, top, bFloorDb);
    }
}

SORVANTA_VECTOR_CLONES void LevelPairScale::ConvertInPlace(double* a, double* b,
                                                           long long count) const {
    const double aPeak = m_aPeak;
    const double aFloorDb = m_aFloorDb;
    if (m_aSubnormal) {
        for (long long i = 0; i < count; ++i) {
            a[i] = exactLevelOfPower(a[i], aPeak, aFloorDb);
        }
    } else {
        for (long long i = 0; i < count; ++i) {
            a[i] = levelOfPower(a[i], aPeak, aFloorDb);
        }
    }
    const double weight = m_bFlat ? 0.0 : m_bWeight;
    const double bPeak = m_bPeak;
    const double top = m_bTop;
    const double bFloorDb = m_bFloorDb;
    for (long long i = 0; i < count; ++i) {
        b[i] = levelOfWideband(b[i], weight, bPeak, top, bFloorDb);
    }
}
