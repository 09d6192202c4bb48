// Hand-made tracks of a spoken phrase for the shadowing tests: syllables whose power rises
// to 0 dB and falls back, voiced around their peaks, a pitch contour over the phrase, and a
// quiet background before and after. Tracks in the units of m_powerTrack and m_pitchTrack.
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
    double stretch = 1.0;      // the speech lasts speechFrames * stretch frames
    double pitchFactor = 1.0;  // every pitch multiplied
    double backgroundDb = -60; // level outside the syllables
    // Semitones above 120 Hz at position 0 ... 1 of the phrase: a fall by default.
    std::function<double(double)> contour = [](double t) { return 3.0 - 7.0 * t; };
    // Position in the phrase reached at position 0 ... 1 of the speaking time: even by default.
    std::function<double(double)> timing = [](double t) { return t; };
};

inline double trackPower(double levelDb) {
    return (levelDb + 160.0) / 160.0;
}

inline ShadowTrack makePhrase(const SyntheticPhrase& phrase) {
    int speech = static_cast<int>(std::lround(phrase.speechFrames * phrase.stretch));
    int frames = phrase.leadFrames + speech + phrase.trailFrames;
    ShadowTrack track;
    track.pitchHz.assign(frames, 0.0);
    track.power.assign(frames, trackPower(phrase.backgroundDb));
    for (int k = 0; k < speech; ++k) {
        double t = phrase.timing(static_cast<double>(k) / speech);
        double phase = std::fmod(t * phrase.syllables, 1.0);
        double rise = std::sin(kPi * phase);
        double levelDb = std::max(-40.0 * (1.0 - rise), phrase.backgroundDb);
        int f = phrase.leadFrames + k;
        track.power[f] = trackPower(levelDb);
        if (levelDb > -15.0) {
            track.pitchHz[f] = 120.0 * phrase.pitchFactor * std::pow(2.0, phrase.contour(t) / 12);
        }
    }
    return track;
}
