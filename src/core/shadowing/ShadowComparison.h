// Comparing a learner's recording with the model phrase: voice detection and trimming at a
// threshold common to both, the content check and the alignment on cepstra, the
// speaker-independent contours, the scores and what the learner can act on, and the curves to
// draw on the model's time axis. Both tracks lie on the same frame grid. Pure: no state, no
// logging; docs/shadowing-score.md gives the formulas.
#pragma once

#include <vector>

#include "core/shadowing/DtwAlignment.h"
#include "core/shadowing/ShadowScore.h"
#include "core/shadowing/ShadowTrack.h"
#include "core/shadowing/VoiceActivity.h"

enum ShadowStatus {
    kShadowScored = 0,
    kShadowNoVoice = 1,       // the learner's recording holds no voice: no score
    kShadowModelNoVoice = 2,  // the model holds no voice: nothing to compare with
    kShadowBadTracks = 3,     // a track is empty or its lengths disagree
    kShadowOtherSentence = 4, // the learner said something else: no score
};

// An attempt whose alignment ends before this share of the model's span has stopped early:
// only the part said is scored, and the learner is told.
const double kCompleteShare = 0.75;

struct ShadowScores {
    int intonation = 0; // 0 ... 100, each rounded
    int rhythm = 0;
    int strength = 0;
    int overall = 0; // from the unrounded three
};

// What the scores rest on, for the messages and the tests.
struct ShadowDiagnosis {
    double coverage = 0.0;   // share of the model's span the attempt reached
    bool incomplete = false; // coverage < kCompleteShare
    IntonationFit intonation;
    EndingFit ending;
    double warp = 1.0;         // the vocal-tract warp of the learner's cepstra
    double contentRatio = 1.0; // forward over backward alignment cost (ContentMatch)
};

// One value per model frame, for the comparison view. Pitch in semitones around each
// recording's own median, NaN where there is none; level (the short-window level) in dB
// relative to each recording's loudest voice frame, floored at floorDb. The learner's values
// are read off the path (MapOntoModel) and exist only inside the part of the model's span the
// attempt reached: NaN elsewhere.
struct ShadowCurves {
    std::vector<double> modelSemitones;
    std::vector<double> learnerSemitones;
    std::vector<double> modelPowerDb;
    std::vector<double> learnerPowerDb;
    double floorDb = 0.0;
    double frameSeconds = 0.0; // between two entries: the time axis
};

struct ShadowComparison {
    int status = kShadowBadTracks;
    ShadowScores scores;       // zero unless scored
    ShadowDiagnosis diagnosis; // filled as far as the comparison went
    ShadowCurves curves;       // empty unless scored
    VoiceSpan model;           // both found at the common threshold
    VoiceSpan learner;
    std::vector<PathStep> path; // model and learner frames counted from their span's first
};

// frameSeconds: the frame interval in seconds (I / SampleFreq).
ShadowComparison CompareShadowing(const ShadowTrack& model, const ShadowTrack& learner,
                                  double frameSeconds);
