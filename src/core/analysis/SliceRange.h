// The bins of the slice view: the display's frequency range in bins of the slice's
// spectrum, as the slice is handed to the lower canvas after loading and during playback.
#pragma once

struct SliceRange {
    int lowBin;
    int highBin;
};

// b = sampleFreq * 0.5 / (n / 2) Hz per bin; lowBin = (int)(freqLow / b),
// highBin = (int)(freqHigh / b). {0, 0} when the sample rate or n is not positive.
SliceRange ComputeSliceRange(int sampleFreq, int n, int freqLow, int freqHigh);
