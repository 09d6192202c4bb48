// Hand-made tracks of a spoken phrase for the shadowing tests: syllables whose level rises to
// 0 dB and falls back, voiced around their peaks, a pitch contour over the phrase, a spectrum
// per frame (each syllable's own vowel, two formant peaks, behind a hiss at its edges), and a
// quiet background before and after.
#pragma once

#include <cmath>
#include <functional>

#include "core/analysis/MathConstants.h"
#include "core/shadowing/ShadowTrack.h"

// The frame interval of a 44,100 Hz recording: 512 samples.
const double kFrameSeconds = 512.0 / 44100.0;

struct SyntheticPhrase {
    int leadFrames = 30;
    int speechFrames = 240; // before stretching
    int trailFrames = 40;
    int syllables = 8;
    double stretch = 1.0;       // the speech lasts speechFrames * stretch frames
    double pitchFactor = 1.0;   // every pitch multiplied
    double formantFactor = 1.0; // every formant multiplied (a shorter vocal tract: above 1)
    int vowelSeed = 0;          // another seed: other vowels, another sentence
    double backgroundDb = -60;  // level outside the syllables
    // Semitones above 120 Hz at position 0 ... 1 of the phrase: a fall by default.
    std::function<double(double)> contour = [](double t) { return 3.0 - 7.0 * t; };
    // Position in the phrase reached at position 0 ... 1 of the speaking time: even by default.
    std::function<double(double)> timing = [](double t) { return t; };
};

// The power spectrum of one frame: the vowel's two formants where the syllable is loud, a hiss
// above 3 kHz at its edges, at the frame's level.
inline void fillSpectrum(float* bins, double levelDb, double rise, int vowel,
                         const SyntheticPhrase& phrase) {
    const double f1 = phrase.formantFactor * (300.0 + 70.0 * ((vowel * 3 + phrase.vowelSeed) % 8));
    const double f2 =
        phrase.formantFactor * (900.0 + 180.0 * ((vowel * 5 + phrase.vowelSeed * 3) % 8));
    const double power = std::pow(10.0, levelDb / 10.0);
    for (int b = 0; b < kShadowSpectrumBins; ++b) {
        const double hz = b * kShadowSpectrumStepHz;
        const double a = (hz - f1) / 120.0;
        const double c = (hz - f2) / 200.0;
        const double vowelShape = std::exp(-a * a) + 0.5 * std::exp(-c * c) + 0.001;
        const double hiss = hz > 3000.0 ? 0.3 : 0.001;
        bins[b] = static_cast<float>(power * (rise * vowelShape + (1.0 - rise) * hiss));
    }
}

inline ShadowTrack makePhrase(const SyntheticPhrase& phrase) {
    int speech = static_cast<int>(std::lround(phrase.speechFrames * phrase.stretch));
    int frames = phrase.leadFrames + speech + phrase.trailFrames;
    ShadowTrack track;
    track.pitchHz.assign(frames, 0.0);
    track.levelDb.assign(frames, phrase.backgroundDb);
    track.spectra.assign(static_cast<size_t>(frames) * kShadowSpectrumBins, 0.0f);
    for (int f = 0; f < frames; ++f) {
        fillSpectrum(track.spectra.data() + static_cast<size_t>(f) * kShadowSpectrumBins,
                     phrase.backgroundDb, 0.0, 0, phrase);
    }
    for (int k = 0; k < speech; ++k) {
        double t = phrase.timing(static_cast<double>(k) / speech);
        double phase = std::fmod(t * phrase.syllables, 1.0);
        double rise = std::sin(kPi * phase);
        double levelDb = std::max(-40.0 * (1.0 - rise), phrase.backgroundDb);
        int f = phrase.leadFrames + k;
        track.levelDb[f] = levelDb;
        fillSpectrum(track.spectra.data() + static_cast<size_t>(f) * kShadowSpectrumBins, levelDb,
                     rise, static_cast<int>(t * phrase.syllables), phrase);
        if (levelDb > -15.0) {
            track.pitchHz[f] = 120.0 * phrase.pitchFactor * std::pow(2.0, phrase.contour(t) / 12);
        }
    }
    return track;
}
