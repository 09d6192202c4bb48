// The shadowing scores, 0 ... 100, each from the model's contour and the learner's contour
// read off the alignment path at every model frame (MapOntoModel). Pure functions; 100 is a
// perfect match, each score falls linearly with its mean error and is 0 from its tolerance on.
#pragma once

#include <vector>

#include "core/shadowing/DtwAlignment.h"

// Intonation: over the model frames where both have a pitch, the differences
// model - learner in semitones less their median (so that only the shape counts, not where
// each recording's median fell), each counted up to kIntonationCapSemitones; their mean
// absolute value gives 0 at kIntonationToleranceSemitones. Fewer than kIntonationMinFrames
// such frames: 0.
const double kIntonationToleranceSemitones = 4.0;
const double kIntonationCapSemitones = 6.0;
const int kIntonationMinFrames = 3;
// Rhythm: with both spans scaled to 0 ... 1, the mean over model frames of the distance
// between the model frame's position and the mean position of the learner frames the path
// pairs with it; 0 at kRhythmToleranceShare (a fifth of the phrase off on average).
const double kRhythmToleranceShare = 0.2;
// Strength: mean |model - learner| in dB of the floored relative power over all model
// frames; 0 at kStrengthToleranceDb.
const double kStrengthToleranceDb = 12.0;
// Overall: the weighted mean of the three.
const double kOverallIntonationWeight = 0.4;
const double kOverallRhythmWeight = 0.3;
const double kOverallStrengthWeight = 0.3;

// 100 (1 - error / tolerance), clamped to 0 ... 100.
double ScoreFromError(double error, double tolerance);

// modelSemitones and learnerSemitones: one value per model frame, NaN where there is no pitch.
double IntonationScore(const std::vector<double>& modelSemitones,
                       const std::vector<double>& learnerSemitones);
// path from AlignByDtw over modelFrames x learnerFrames.
double RhythmScore(const std::vector<PathStep>& path, int modelFrames, int learnerFrames);
// modelPowerDb and learnerPowerDb: one value per model frame.
double StrengthScore(const std::vector<double>& modelPowerDb,
                     const std::vector<double>& learnerPowerDb);
double OverallScore(double intonation, double rhythm, double strength);
