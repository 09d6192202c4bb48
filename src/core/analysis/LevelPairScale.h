// LevelPairScale: the levels of powerPairToDb computed in two passes that leave the powers
// alone. powerPairToDb normalises a, exponentiates the scaled wideband b, normalises it and
// takes log10 of both; here one pass finds the peaks and floors, the second gives
// dbA = 20 log10(a / peak of a) and dbB = 20/ln10 (t - tmax) with t = ln(peak of a) b / peak of b,
// which is 20 log10 of powerPairToDb's exponentiated b without the exp. Agrees with
// powerPairToDb to about 1e-13 dB; levels of entries below the smallest normal double
// (more than 6000 dB down) are taken with std::log10 as there.
// Reentrant: holds only the scale.
#pragma once

class LevelPairScale {
public:
    // Scans a[n] and b[n] (a the windowed powers, b the wideband powers; whole maps as one
    // array each, so one peak and one floor hold for all of them).
    LevelPairScale(const double* a, const double* b, long long n);

    // Levels of a[0 ... count-1] into dbA and of b[0 ... count-1] into dbB, on the scale found
    // above; the entries may be any part of the scanned arrays, the outputs may not alias them.
    void Convert(const double* a, const double* b, double* dbA, double* dbB, long long count) const;
    // The same with the levels written over a[0 ... count-1] and b[0 ... count-1].
    void ConvertInPlace(double* a, double* b, long long count) const;

private:
    void Scan(const double* a, const double* b, long long n);

    double m_aPeak = 1.0;      // a's peak, 1 when it is not positive
    double m_aFloorDb = 0.0;   // level of a's smallest positive ratio below 1, else 0
    bool m_aSubnormal = false; // some ratio a / peak lies below the smallest normal double
    double m_bWeight = 0.0;    // ln of a's peak: t = weight * b / peak of b
    double m_bPeak = 1.0;      // b's peak, 1 when it is not positive
    double m_bTop = 0.0;       // the largest positive t
    double m_bFloorDb = 0.0;   // level of the smallest positive t
    bool m_bFlat = true;       // no positive t (a's peak at or below 1): every dbB is 0
};
