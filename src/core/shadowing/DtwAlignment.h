// Dynamic time warping of the learner's contours onto the model's, and reading values off the
// path. Steps (1,1), (1,0), (0,1); the two single steps cost kDtwStepPenalty more, so that of
// equally good paths the most diagonal wins. Memory: one byte per pair of frames (n x m) and
// two rows of costs; time O(n m). Reentrant, no statics.
#pragma once

#include <vector>

#include "core/shadowing/ShadowFeatures.h"

// Distance units: kDtwPowerScaleDb of power difference is 1; kDtwPitchScaleSemitones of pitch
// difference is 1, counted up to kDtwPitchCapSemitones (an octave error costs no more than a
// wrong note); a frame with a pitch against one without costs kDtwVoicingMismatch.
const double kDtwPowerScaleDb = 10.0;
const double kDtwPitchScaleSemitones = 6.0;
const double kDtwPitchCapSemitones = 6.0;
const double kDtwVoicingMismatch = 1.0;
const double kDtwStepPenalty = 0.1;

struct PathStep {
    int model;
    int learner;
};

// The distance between one model frame and one learner frame (semitones NaN: no pitch).
double FrameDistance(double modelPowerDb, double modelSemitones, double learnerPowerDb,
                     double learnerSemitones);

// The cheapest monotone path from (0, 0) to (n-1, m-1), n and m being the frame counts of
// model and learner (powerDb and semitones of each the same length). Empty when either has
// no frames or the lengths disagree.
std::vector<PathStep> AlignByDtw(const ShadowContours& model, const ShadowContours& learner);

// For each of modelFrames model frames, the mean of learnerValues over the learner frames the
// path pairs with it, NaN values skipped; NaN when none is left.
std::vector<double> MapOntoModel(const std::vector<PathStep>& path, int modelFrames,
                                 const std::vector<double>& learnerValues);
