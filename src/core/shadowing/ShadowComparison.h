// Comparing a learner's recording with the model phrase: voice detection, trimming, the
// speaker-independent contours, their alignment by dynamic time warping, the scores and the
// curves to draw on the model's time axis. Both tracks come from the same analysis (same N
// and frame interval). Pure: no state, no logging; docs/shadowing-score.md gives the formulas.
#pragma once

#include <vector>

#include "core/shadowing/DtwAlignment.h"
#include "core/shadowing/ShadowTrack.h"
#include "core/shadowing/VoiceActivity.h"

enum ShadowStatus {
    kShadowScored = 0,
    kShadowNoVoice = 1,      // the learner's recording holds no voice: no score
    kShadowModelNoVoice = 2, // the model holds no voice: nothing to compare with
    kShadowBadTracks = 3,    // a track is empty or its pitch and power lengths differ
};

struct ShadowScores {
    int intonation = 0; // 0 ... 100, each rounded
    int rhythm = 0;
    int strength = 0;
    int overall = 0; // from the unrounded three
};

// One value per model frame, for the comparison view. Pitch in semitones around each
// recording's own median, NaN where there is none; power in dB relative to each recording's
// loudest voice frame, floored at floorDb. The learner's values are read off the path
// (MapOntoModel) and exist only inside the model's span: NaN before and after it.
struct ShadowCurves {
    std::vector<double> modelSemitones;
    std::vector<double> learnerSemitones;
    std::vector<double> modelPowerDb;
    std::vector<double> learnerPowerDb;
    double floorDb = 0.0;
};

struct ShadowComparison {
    int status = kShadowBadTracks;
    ShadowScores scores; // zero unless scored
    ShadowCurves curves; // empty unless scored
    VoiceSpan model;
    VoiceSpan learner;
    std::vector<PathStep> path; // model and learner frames counted from their span's first
};

// frameSeconds: the frame interval in seconds (I / SampleFreq), for the least voice duration.
ShadowComparison CompareShadowing(const ShadowTrack& model, const ShadowTrack& learner,
                                  double frameSeconds);
