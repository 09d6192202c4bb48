// The Fourier transform primitives as the analysis defines them; the slow but plain
// formulation that the program's faster path is checked against.
#include "core/analysis/FftPrimitives.h"

#include <cmath>
#include <new>
#include <utility>

#include "core/analysis/MathConstants.h"

namespace {

// Largest value of x, starting from 0; 1 when that is not positive.
double peakOrOne(const double* x, int n) {
    double peak = 0.0;
    for (int i = 0; i < n; ++i) {
        if (x[i] > peak) {
            peak = x[i];
        }
    }
    return peak <= 0.0 ? 1.0 : peak;
}

// Smallest value with 0 < x[i] < 1, or 1.
double smallestPositive(const double* x, int n) {
    double least = 1.0;
    for (int i = 0; i < n; ++i) {
        if (x[i] > 0.0 && x[i] < least) {
            least = x[i];
        }
    }
    return least;
}

void levelsWithFloor(const double* x, double* db, int n) {
    double floorDb = 20.0 * std::log10(smallestPositive(x, n));
    for (int i = 0; i < n; ++i) {
        db[i] = x[i] > 0.0 ? 20.0 * std::log10(x[i]) : floorDb;
    }
}

} // namespace

// The loop rotates by one step of 2 pi / n at a time, using dc = 1 - cos and ds = sin of that
// step. It fills sines into tbl[i] and cosines into tbl[quarter - i] for the first eighth, and
// symmetry supplies the rest.
void makeSinTable(int n, double* tbl) {
    int quarter = n / 4;
    int eighth = n / 8;
    double t = std::sin(kPi / n);
    double dc = 2.0 * t * t;
    double ds = std::sqrt(dc * (2.0 - dc));
    double t2 = 2.0 * dc;
    double c = tbl[quarter] = 1.0;
    double s = tbl[0] = 0.0;
    for (int i = 1; i < eighth; ++i) {
        c -= dc;
        dc += t2 * c;
        s += ds;
        ds -= t2 * s;
        tbl[i] = s;
        tbl[quarter - i] = c;
    }
    // For n = 4 the eighth is 0, and this entry would overwrite tbl[0]; for n = 8 it is the only
    // value between the ends, sqrt(0.5).
    if (eighth != 0) {
        tbl[eighth] = std::sqrt(0.5);
    }
    // sin(pi - x) = sin x fills the second quarter from the first.
    for (int i = 0; i < quarter; ++i) {
        tbl[n / 2 - i] = tbl[i];
    }
    // sin(x + pi) = -sin x fills the second half and the n/4 entries past n, which hold the
    // cosines of the last quarter.
    for (int i = 0; i < n / 2 + quarter; ++i) {
        tbl[i + n / 2] = -tbl[i];
    }
}

void makeBitReverse(int n, int* tbl) {
    int j = 0;
    for (int i = 0; i < n; ++i) {
        tbl[i] = j;
        if (i == n - 1) {
            break; // the update below would never end after the last entry (j = 0)
        }
        // j counts in reversed bit order, with the carry running from the top bit down: set bits
        // are cleared until a clear one is found. For n = 8 the table is 0, 4, 2, 6, 1, 5, 3, 7.
        int k = n / 2;
        while (k <= j) {
            j -= k;
            k /= 2;
        }
        j += k;
    }
}

int fft(double* re, double* im, int n, int inverse) {
    if (n < 4 || (n & (n - 1)) != 0) {
        return 1; // no table fits such a length
    }
    double* sinTable = new (std::nothrow) double[n + n / 4];
    int* bitReverse = new (std::nothrow) int[n];
    if (sinTable == nullptr || bitReverse == nullptr) {
        delete[] sinTable;
        delete[] bitReverse;
        return 1;
    }
    makeSinTable(n, sinTable);
    makeBitReverse(n, bitReverse);
    // Swapping only when i < j exchanges each pair once; visiting it again from j would swap it
    // back.
    for (int i = 0; i < n; ++i) {
        int j = bitReverse[i];
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }
    // k is the half span of the butterflies, and d steps through the table so that c and s are the
    // cosine and sine of pi j / k. The inverse negates s so the rotation turns the other way.
    for (int k = 1; k < n; k *= 2) {
        int d = n / (2 * k);
        for (int j = 0; j < k; ++j) {
            int h = j * d;
            double c = sinTable[h + n / 4];
            double s = inverse ? -sinTable[h] : sinTable[h];
            for (int i = j; i < n; i += 2 * k) {
                int m = i + k;
                // In the forward direction, (dx, dy) is element m times e^(-i pi j / k).
                double dx = s * im[m] + c * re[m];
                double dy = c * im[m] - s * re[m];
                re[m] = re[i] - dx;
                re[i] += dx;
                im[m] = im[i] - dy;
                im[i] += dy;
            }
        }
    }
    // Only the forward transform carries the 1/n, so forward followed by inverse returns the
    // input.
    if (!inverse) {
        for (int i = 0; i < n; ++i) {
            re[i] /= n;
            im[i] /= n;
        }
    }
    delete[] sinTable;
    delete[] bitReverse;
    return 0;
}

void powerPhase(const double* re, const double* im, double* power, double* phase, int n,
                int* half) {
    *half = n / 2;
    for (int i = 0; i < n; ++i) {
        power[i] = re[i] * re[i] + im[i] * im[i];
        if (power[i] <= 1e-16) {
            phase[i] = 0.0;
        } else if (re[i] > 0.0) {
            phase[i] = std::atan(im[i] / re[i]);
        } else if (re[i] < 0.0) {
            // atan covers (-pi/2, pi/2), and adding pi moves left-half bins into (pi/2, 3pi/2),
            // whose part above pi is wrapped. For example, re = -1, im = -1 gives pi/4 + pi =
            // 5pi/4, which becomes -3pi/4.
            phase[i] = std::atan(im[i] / re[i]) + kPi;
            if (phase[i] > kPi) {
                phase[i] -= 2.0 * kPi;
            }
        } else {
            // On the imaginary axis the sign of im picks plus or minus pi/2; power above 1e-16
            // rules out im = 0 here.
            phase[i] = im[i] > 0.0 ? kPi / 2.0 : -kPi / 2.0;
        }
    }
}

void applyWindow(double* x, int n) {
    for (int i = 0; i < n; ++i) {
        // Both ends, i = 0 and i = n - 1, get 0.08, and the middle approaches 1.
        x[i] *= 0.54 - 0.46 * std::cos(2.0 * kPi * i / (n - 1));
    }
}

void powerToDb(double* x, double* db, int n) {
    if (x == nullptr || db == nullptr) {
        return;
    }
    // Normalising first puts the peak at 0 dB and makes the floor the level of the smallest
    // normalised value.
    double peak = peakOrOne(x, n);
    for (int i = 0; i < n; ++i) {
        x[i] /= peak;
    }
    levelsWithFloor(x, db, n);
}

void powerPairToDb(double* a, double* dbA, double* b, double* dbB, int n) {
    if (a == nullptr || dbA == nullptr || b == nullptr || dbB == nullptr) {
        return;
    }
    // The log of a's peak has to be taken before powerToDb normalises a to a peak of 1, whose log
    // would be 0.
    double w = std::log(peakOrOne(a, n));
    powerToDb(a, dbA, n);
    double bPeak = peakOrOne(b, n);
    // b is scaled so that its peak becomes w, then exponentiated and divided by the new peak e^w.
    // A positive value near 0 therefore ends near 1 / (peak of a).
    for (int i = 0; i < n; ++i) {
        if (b[i] > 0.0) {
            b[i] = w * b[i] / bPeak;
        }
    }
    for (int i = 0; i < n; ++i) {
        if (b[i] > 0.0) {
            b[i] = std::exp(b[i]);
        }
    }
    double cPeak = peakOrOne(b, n);
    for (int i = 0; i < n; ++i) {
        if (b[i] > 0.0) {
            b[i] /= cPeak;
        }
    }
    // Entries of b at or below 0 are never changed and take the level of the smallest transformed
    // value.
    levelsWithFloor(b, dbB, n);
}
