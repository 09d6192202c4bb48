// The two per-frame tracks the shadowing comparison reads from one analysed recording.
#pragma once

#include <vector>

class CWorkMemory;

struct ShadowTrack {
    std::vector<double> pitchHz; // per frame, 0: no pitch
    std::vector<double> power;   // per frame, as m_powerTrack: (dB + 160) / 160, 1 = loudest
};

// From a work memory after a completed run and computeTracks: the power track as it is and the
// pitch of EstimateShadowPitch over m_span on the run's frames. Empty when the work memory
// holds no run (no frames or no span).
ShadowTrack ShadowTrackOf(const CWorkMemory& work, int sampleFreq);
