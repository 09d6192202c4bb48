// The Fourier transform primitives and the level scale, over caller-owned arrays of double.
// Reentrant: no statics; fft builds and frees its own tables on every call.
#pragma once

// Complex radix-2 transform in place on re[n], im[n]; n a power of two, at least 4.
// Forward (inverse == 0) is scaled by 1/n: X[k] = (1/n) sum x[t] e^(-2 pi i k t / n);
// the inverse is unscaled. Returns 0, or 1 when a table could not be allocated or n is not
// such a length (the arrays are then left untouched).
int fft(double* re, double* im, int n, int inverse);

// tbl[n + n/4]: tbl[i] = sin(2 pi i / n), built by a recurrence (one sin call in all).
// The cosine of 2 pi i / n is tbl[i + n/4].
void makeSinTable(int n, double* tbl);

// tbl[n]: tbl[i] = i with its log2(n) bits reversed.
void makeBitReverse(int n, int* tbl);

// power[i] = re^2 + im^2 (not the magnitude) and phase[i] in (-pi, pi] for all n bins;
// phase is 0 where the power is at most 1e-16. half receives n/2.
void powerPhase(const double* re, const double* im, double* power, double* phase, int n, int* half);

// x[i] *= 0.54 - 0.46 cos(2 pi i / (n - 1)): the symmetric Hamming window.
void applyWindow(double* x, int n);

// Levels are 20 log10(p / pmax) although p are powers. x is normalised to its peak in place;
// db[i] gets the level, or the level of the smallest positive value where x[i] <= 0.
// Does nothing when a pointer is null.
void powerToDb(double* x, double* db, int n);

// powerToDb on a; b (the wideband spectrum) is mapped linearly onto a's dynamic range:
// its peak lands at 0 dB and a vanishing value at -20 log10(peak of a). Entries of b at or
// below 0 end at b's floor. Both arrays are changed in place. Does nothing on a null pointer.
void powerPairToDb(double* a, double* dbA, double* b, double* dbB, int n);
