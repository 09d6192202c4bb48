// The pitch the shadowing comparison uses: one estimate per run frame, by the cumulative mean
// normalised difference of the samples around the frame's centre, 60 ... 500 Hz, interpolated
// between lags. The spectrogram's pitch track searches 100 ... 500 Hz at bin centres only
// (about 1.6 semitones apart at 110 Hz), too coarse and too high for a contour of a low voice.
// Reentrant, no statics.
#pragma once

#include <vector>

const double kShadowPitchLowHz = 60.0;
const double kShadowPitchHighHz = 500.0;

struct PitchFrames {
    int count = 0;       // frames d
    int interval = 0;    // I: frame f starts at sample f * I
    int frameLength = 0; // N: frame f is centred on sample f * I + N / 2
};

// samples[length] (in): the analysed span at sampleFreq Hz. Returns d pitches in Hz, 0 where
// the frame shows no period in the range (silence, noise, a frame too close to the ends for a
// window). Empty when d < 1, I < 1, N < 1 or sampleFreq < 4000.
std::vector<double> EstimateShadowPitch(const double* samples, long long length, int sampleFreq,
                                        const PitchFrames& frames);
