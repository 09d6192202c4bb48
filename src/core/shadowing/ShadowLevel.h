// The level of a recording at each frame of the run's grid, from a short window of samples.
// Reentrant, no statics.
#pragma once

#include <vector>

#include "core/shadowing/ShadowPitch.h"

// The level is the RMS of kShadowLevelSeconds of samples around the frame centre: short
// enough to show each syllable, unlike the analysis window N (93 ms at 44,100 Hz).
const double kShadowLevelSeconds = 0.03;
const double kShadowSilenceDb = -160.0;

// The RMS level of kShadowLevelSeconds around each frame centre in dB, relative to the
// loudest frame, kShadowSilenceDb for silence. Empty when the grid has no frames.
std::vector<double> ShortWindowLevels(const double* samples, long long length, int sampleFreq,
                                      const PitchFrames& frames);
