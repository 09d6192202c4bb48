// Warped mel filter bank, log, cosine transform, normalisation over the stretch.
#include "core/shadowing/ShadowCepstra.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/MathConstants.h"

namespace {

// melOf and hzOf are inverses, so hzOf(melOf(x)) gives back x.
double melOf(double hz) {
    return 2595.0 * std::log10(1.0 + hz / 700.0);
}

double hzOf(double mel) {
    return 700.0 * (std::pow(10.0, mel / 2595.0) - 1.0);
}

// Per band, the weight of every spectrum bin (most are 0): triangles between adjacent edges.
std::vector<std::vector<double>> bandWeights(double warp) {
    // kMelBands + 2 edges are spaced evenly in mel, and band b rises from edge b to edge b + 1 and
    // falls to edge b + 2. A warp of 1.1 moves every edge 10% higher in Hz.
    std::vector<double> edges(kMelBands + 2);
    for (int e = 0; e < kMelBands + 2; ++e) {
        double mel =
            melOf(kMelLowHz) + (melOf(kMelHighHz) - melOf(kMelLowHz)) * e / (kMelBands + 1);
        edges[e] = warp * hzOf(mel);
    }
    std::vector<std::vector<double>> weights(kMelBands,
                                             std::vector<double>(kShadowSpectrumBins, 0.0));
    for (int band = 0; band < kMelBands; ++band) {
        double low = edges[band];
        double centre = edges[band + 1];
        double high = edges[band + 2];
        for (int b = 0; b < kShadowSpectrumBins; ++b) {
            double hz = b * kShadowSpectrumStepHz;
            // Strict bounds give the end bins weight 0, and the centre bin weight 1. Bins above
            // the last edge belong to no band.
            if (hz > low && hz < high) {
                weights[band][b] =
                    hz <= centre ? (hz - low) / (centre - low) : (high - hz) / (high - centre);
            }
        }
    }
    return weights;
}

// Each coefficient is shifted to zero mean and scaled to unit spread across the frames. The
// variance floor of 1e-12 keeps a constant coefficient, such as any coefficient of a single frame,
// from dividing by zero: it becomes 0.
void normalise(CepstralFrames& cepstra) {
    if (cepstra.frames < 1) {
        return;
    }
    for (int k = 0; k < kCepstra; ++k) {
        double sum = 0.0;
        double squares = 0.0;
        for (int f = 0; f < cepstra.frames; ++f) {
            double v = cepstra.values[static_cast<size_t>(f) * kCepstra + k];
            sum += v;
            squares += v * v;
        }
        double mean = sum / cepstra.frames;
        double spread = std::sqrt(std::max(squares / cepstra.frames - mean * mean, 1e-12));
        for (int f = 0; f < cepstra.frames; ++f) {
            float& v = cepstra.values[static_cast<size_t>(f) * kCepstra + k];
            v = static_cast<float>((v - mean) / spread);
        }
    }
}

} // namespace

CepstralFrames WarpedCepstra(const ShadowTrack& track, int first, int last, double warp,
                             double silenceDb) {
    CepstralFrames cepstra;
    // The range is clamped to the track, and an empty result is returned when nothing is left or
    // the warp is not positive (NaN included).
    first = std::max(0, first);
    last = std::min(last, track.frames() - 1);
    if (!track.usable() || first > last || !(warp > 0.0)) {
        return cepstra;
    }
    const std::vector<std::vector<double>> weights = bandWeights(warp);
    const int frames = last - first + 1;
    std::vector<double> energy(static_cast<size_t>(frames) * kMelBands, 0.0);
    double loudest = 0.0;
    for (int f = 0; f < frames; ++f) {
        // A silent frame keeps zero energy in every band, and the floor below lifts all its bands
        // to the same value.
        if (track.levelDb[first + f] < silenceDb) {
            continue; // every band 0, raised to the floor below
        }
        const float* power = track.spectrum(first + f);
        for (int band = 0; band < kMelBands; ++band) {
            double sum = 0.0;
            for (int b = 0; b < kShadowSpectrumBins; ++b) {
                sum += weights[band][b] * power[b];
            }
            energy[static_cast<size_t>(f) * kMelBands + band] = sum;
            loudest = std::max(loudest, sum);
        }
    }
    // A 60 dB floor is loudest × 1e-6. The 1e-30 minimum keeps the log finite when every frame is
    // silent and loudest stays 0.
    const double floor = std::max(loudest * std::pow(10.0, -kBandFloorDb / 10.0), 1e-30);
    cepstra.frames = frames;
    cepstra.values.assign(static_cast<size_t>(frames) * kCepstra, 0.0f);
    std::vector<double> logEnergy(kMelBands);
    for (int f = 0; f < frames; ++f) {
        for (int band = 0; band < kMelBands; ++band) {
            logEnergy[band] =
                std::log(std::max(energy[static_cast<size_t>(f) * kMelBands + band], floor));
        }
        // Starting at k = 1 leaves out c0, the overall level. For 1 ≤ k ≤ 12, the cosines summed
        // over 24 bands cancel, so a frame with every band at the floor gets all-zero cepstra.
        for (int k = 1; k <= kCepstra; ++k) {
            double c = 0.0;
            for (int band = 0; band < kMelBands; ++band) {
                c += logEnergy[band] * std::cos(kPi * k * (band + 0.5) / kMelBands);
            }
            cepstra.values[static_cast<size_t>(f) * kCepstra + k - 1] = static_cast<float>(c);
        }
    }
    normalise(cepstra);
    return cepstra;
}

// Frames are copied from last to first, each kept as a block of kCepstra values in its own order.
CepstralFrames Reversed(const CepstralFrames& cepstra) {
    CepstralFrames reversed;
    reversed.frames = cepstra.frames;
    reversed.values.reserve(cepstra.values.size());
    for (int f = cepstra.frames - 1; f >= 0; --f) {
        reversed.values.insert(reversed.values.end(), cepstra.frame(f),
                               cepstra.frame(f) + kCepstra);
    }
    return reversed;
}
