// Mel cepstra of a stretch of frames with a vocal-tract-length warp, normalised to zero mean
// and unit spread per coefficient over the stretch: what was said, with the speaker's timbre
// and the microphone's colour largely removed. Pure functions.
#pragma once

#include <cstddef>
#include <vector>

#include "core/shadowing/ShadowTrack.h"

// kMelBands triangular bands evenly spaced in mel from kMelLowHz to kMelHighHz, each edge
// multiplied by the warp; log band energies floored kBandFloorDb under the stretch's loudest
// band; c1 ... c(kCepstra) of their cosine transform.
const int kCepstra = 12;
const int kMelBands = 24;
const double kMelLowHz = 100.0;
const double kMelHighHz = 4800.0;
const double kBandFloorDb = 60.0;

struct CepstralFrames {
    int frames = 0;
    std::vector<float> values; // frames x kCepstra, frame after frame

    const float* frame(int index) const {
        return values.data() + static_cast<std::size_t>(index) * kCepstra;
    }
};

// The cepstra of track frames first ... last with the band edges at warp x their frequency
// (a warp above 1 reads a shorter vocal tract's higher formants where a longer one's lie).
// Frames below silenceDb (the level both recordings are trimmed at) count as silence: every
// band at the floor, so that one recording's room noise and the other's quiet pauses look
// alike. Empty when the range holds no frame or the track is not usable.
CepstralFrames WarpedCepstra(const ShadowTrack& track, int first, int last, double warp,
                             double silenceDb);

// The frames in the opposite order: the sounds of the same recording, out of sequence.
CepstralFrames Reversed(const CepstralFrames& cepstra);
