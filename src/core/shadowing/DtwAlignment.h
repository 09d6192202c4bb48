// Dynamic time warping of the learner's cepstra onto the model's, and reading values off the
// path. The path starts at both first frames and ends at the learner's last frame; its model
// end may come early (an open end), so that a learner who stops halfway is not stretched over
// the whole model. Steps (1,1), (1,0), (0,1) with symmetric weights (a diagonal step counts
// its frame distance twice, a single step once plus kDtwStepPenalty), so that the cost divided
// by the frames of both recordings it covers compares paths of any end. Memory: one byte per
// pair of frames and two rows of costs; time O(n m). Reentrant, no statics.
#pragma once

#include <vector>

#include "core/shadowing/ShadowCepstra.h"

const double kDtwStepPenalty = 0.3;
// An open end reaching at least this share of the model is taken as the full model: the last
// frames of a complete attempt are often a breath or an "s" that matches anything a little.
const double kDtwFullEndShare = 0.85;

struct PathStep {
    int model;
    int learner;
};

struct Alignment {
    std::vector<PathStep> path; // (0, 0) ... (modelEnd, learner frames - 1); empty: none
    double cost = 0.0;          // the weighted frame distances over (modelEnd + 1 + learner frames)
    int modelEnd = -1;
};

// Euclidean distance of two cepstral frames divided by sqrt(kCepstra): about 1.4 for two
// unrelated frames of normalised cepstra, 0 for the same frame.
double CepstralDistance(const float* a, const float* b);

// openEnd: the model end that gives the lowest cost (the last model frame when that end
// reaches kDtwFullEndShare of the model); otherwise the last model frame. No path when either
// has no frames.
Alignment AlignByDtw(const CepstralFrames& model, const CepstralFrames& learner, bool openEnd);

// For each of modelFrames model frames, the mean of learnerValues over the learner frames the
// path pairs with it, NaN values skipped; NaN when none is left.
std::vector<double> MapOntoModel(const std::vector<PathStep>& path, int modelFrames,
                                 const std::vector<double>& learnerValues);
