// The shadowing scores, 0 ... 100, from the model's contours and the learner's contours read
// off the alignment path at every model frame (MapOntoModel). Pure functions.
#pragma once

#include <vector>

#include "core/shadowing/DtwAlignment.h"

// Intonation is scaled by the model's own contour: over the model frames where both have a
// pitch, the correlation r of the two contours in semitones and the ratio of their spreads
// (standard deviations, the model's taken as at least kMinModelSpreadSemitones).
const double kMinModelSpreadSemitones = 1.0;
const int kIntonationMinFrames = 5;
// The shape gives 100 from r >= kFullCorrelation down to 0 at r <= kZeroCorrelation.
const double kFullCorrelation = 0.85;
const double kZeroCorrelation = 0.3;
// The range gives 100 while |log2 ratio| <= kFullRangeLog2 (within about 1.3 times either
// way) down to 0 at kZeroRangeLog2 (twice or half the model's range).
const double kFullRangeLog2 = 0.4;
const double kZeroRangeLog2 = 1.0;
// The last syllables: the model frames with a pitch in the last kEndingSeconds of the scored
// part. Their change in semitones (a straight line's rise over the window) is the model's
// ending; the learner's own frames paired with them give the learner's. Where the model's
// ending moves by at least kEndingMinMoveSemitones, an ending the other way, or less than half
// as far, and at least kEndingMismatchSemitones from the model's caps the intonation at
// kEndingMismatchCap.
const double kEndingSeconds = 0.45;
const double kEndingMinMoveSemitones = 1.5;
const double kEndingMismatchSemitones = 2.5;
const double kEndingMismatchCap = 35.0;
// Rhythm: with the voiced parts (first to last voiced frame) of both scaled to 0 ... 1, the
// mean over those model frames of the distance between the model frame's position and the
// mean position of the learner frames the path pairs with it; 0 at kRhythmToleranceShare.
const double kRhythmToleranceShare = 0.2;
// Strength: the stress pattern. The model's syllable peaks are its frames loudest within
// kPeakRadiusSeconds either way and at least kPeakAboveFloorDb above the floor; at each, the
// learner's loudest frame within the same radius on the model's axis. Both sets of peaks are
// taken relative to their own mean; the mean |difference| gives 0 at kStrengthToleranceDb.
// Fewer than two peaks (a level pushed to the floor by noise): every frame counts as one.
const double kPeakRadiusSeconds = 0.08;
const double kPeakAboveFloorDb = 3.0;
const double kStrengthToleranceDb = 8.0;
// Overall: intonation weighs most.
const double kOverallIntonationWeight = 0.6;
const double kOverallRhythmWeight = 0.2;
const double kOverallStrengthWeight = 0.2;

struct IntonationFit {
    int frames = 0;           // model frames where both have a pitch
    double correlation = 0.0; // of the two contours over those frames
    double spreadRatio = 0.0; // the learner's spread over the model's
};

// modelSemitones and learnerSemitones: one value per model frame, NaN where there is no pitch.
IntonationFit FitIntonation(const std::vector<double>& modelSemitones,
                            const std::vector<double>& learnerSemitones);

struct EndingFit {
    bool measured = false;
    double model = 0.0;   // semitones the model's last syllables rise (negative: fall)
    double learner = 0.0; // the same of the learner's frames paired with them
    bool mismatch = false;
};

// modelSemitones: the model's scored frames; learnerSemitones: the learner's frames; path
// between the two; frameSeconds: the frame interval.
EndingFit FitEnding(const std::vector<double>& modelSemitones,
                    const std::vector<double>& learnerSemitones, const std::vector<PathStep>& path,
                    double frameSeconds);

// 100 (1 - error / tolerance), clamped to 0 ... 100.
double ScoreFromError(double error, double tolerance);
// 100 at or beyond full, 0 at or beyond zero, linear between (either order).
double ScoreBetween(double value, double full, double zero);

double IntonationScore(const IntonationFit& fit, const EndingFit& ending);
// path: model and learner frames counted from each part's first; modelFirst ... modelLast and
// learnerFirst ... learnerLast: the voiced parts in the same counting.
double RhythmScore(const std::vector<PathStep>& path, int modelFirst, int modelLast,
                   int learnerFirst, int learnerLast);
// modelLevelDb and learnerLevelDb: one value per model frame, relative to each recording's
// loudest frame and floored at floorDb.
double StrengthScore(const std::vector<double>& modelLevelDb,
                     const std::vector<double>& learnerLevelDb, double floorDb,
                     double frameSeconds);
double OverallScore(double intonation, double rhythm, double strength);
