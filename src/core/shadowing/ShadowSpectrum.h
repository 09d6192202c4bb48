// The power spectrum of a recording at each frame of the run's grid on a fixed frequency
// grid, the input of the cepstra that the alignment and the content check compare.
// Reentrant, no statics.
#pragma once

#include <vector>

#include "core/shadowing/ShadowPitch.h"

// The spectrum: a Hamming window of kShadowSpectrumSeconds, its power read at
// kShadowSpectrumBins frequencies kShadowSpectrumStepHz apart from 0 Hz on (0 above the
// Nyquist frequency), whatever the sample rate.
const double kShadowSpectrumSeconds = 0.025;
const int kShadowSpectrumBins = 200;
const double kShadowSpectrumStepHz = 32.0;

// frames.count x kShadowSpectrumBins powers; empty when the grid has no frames.
std::vector<float> FrameSpectra(const double* samples, long long length, int sampleFreq,
                                const PitchFrames& frames);
