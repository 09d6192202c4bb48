// The per-frame tracks the shadowing comparison reads from one recording, all computed from
// its samples on the run's frame grid (frame f centred on sample f * I + N / 2): the pitch,
// a short-window level and a power spectrum on a fixed frequency grid. Reentrant, no statics.
#pragma once

#include <cstddef>
#include <vector>

#include "core/shadowing/ShadowPitch.h"
#include "core/shadowing/ShadowSpectrum.h"

class CWorkMemory;

struct ShadowTrack {
    std::vector<double> pitchHz; // per frame, 0: no pitch
    std::vector<double> levelDb; // per frame, dB relative to the loudest frame, -160 at most
    std::vector<float> spectra;  // kShadowSpectrumBins powers per frame, frame after frame

    int frames() const { return static_cast<int>(levelDb.size()); }
    // The tracks agree in length and there is at least one frame.
    bool usable() const;
    const float* spectrum(int frame) const {
        return spectra.data() + static_cast<std::size_t>(frame) * kShadowSpectrumBins;
    }
};

// All three tracks of samples[length]; empty (not usable) when the grid has no frames or the
// rate is below 4000 Hz.
ShadowTrack ShadowTrackOfSamples(const double* samples, long long length, int sampleFreq,
                                 const PitchFrames& frames);

// The tracks of a loaded recording's analysed span m_span on its run's frame grid (m_repeatTimes
// frames, interval m_interval, length m_ssftSize); the frame analysis need not have run.
// Empty when the work memory holds no span.
ShadowTrack ShadowTrackOf(const CWorkMemory& work, int sampleFreq);
