// The slice view's bin range.
#include "core/analysis/SliceRange.h"

SliceRange ComputeSliceRange(int sampleFreq, int n, int freqLow, int freqHigh) {
    if (sampleFreq <= 0 || n < 2) {
        return {0, 0};
    }
    // At 44,100 Hz with n = 4096 a bin is 10.77 Hz, so 8000 Hz truncates to bin 743.
    double binHz = sampleFreq * 0.5 / (n / 2);
    return {static_cast<int>(freqLow / binHz), static_cast<int>(freqHigh / binHz)};
}
