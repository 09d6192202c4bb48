// Intonation, its ending, rhythm, strength and their combination.
#include "core/shadowing/ShadowScore.h"

#include <algorithm>
#include <cmath>

#include "core/shadowing/ShadowFeatures.h"

namespace {

// ok stays false when no least-squares line could be fitted.
struct Line {
    bool ok = false;
    double slope = 0.0; // per unit of x
};

Line fitLine(const std::vector<double>& x, const std::vector<double>& y) {
    Line line;
    const size_t n = x.size();
    // Fewer than three points gives no line; two points would always fit exactly.
    if (n < 3) {
        return line;
    }
    double mx = 0.0;
    double my = 0.0;
    for (size_t k = 0; k < n; ++k) {
        mx += x[k];
        my += y[k];
    }
    mx /= n;
    my /= n;
    double sxy = 0.0;
    double sxx = 0.0;
    for (size_t k = 0; k < n; ++k) {
        sxy += (x[k] - mx) * (y[k] - my);
        sxx += (x[k] - mx) * (x[k] - mx);
    }
    // When all x are equal (sxx is 0) there is no slope. The negated test also rejects NaN.
    if (!(sxx > 0.0)) {
        return line;
    }
    line.ok = true;
    // This is the least-squares slope: for x = 0, 1, 2 and y = 0, 2, 4 it is 2.
    line.slope = sxy / sxx;
    return line;
}

// The straight line's rise over the span of x, through the frames of values in `frames`
// that have a pitch.
bool riseOver(const std::vector<int>& frames, const std::vector<double>& values, double& rise) {
    std::vector<double> x;
    std::vector<double> y;
    for (int f : frames) {
        // Only indices inside values with a pitch enter the fit.
        if (f >= 0 && f < static_cast<int>(values.size()) && HasPitch(values[f])) {
            x.push_back(f);
            y.push_back(values[f]);
        }
    }
    Line line = fitLine(x, y);
    if (!line.ok) {
        return false;
    }
    // The rise is the slope times the span from the first to the last listed frame, whether or not
    // those end frames have a pitch. Frames 10 ... 20 with a slope of 0.3 semitones per frame give
    // a rise of 3.
    rise = line.slope * (frames.back() - frames.front());
    return true;
}

} // namespace

double ScoreFromError(double error, double tolerance) {
    // A tolerance of 0 or less, or a NaN error, gives 0. An error of 0.05 with a tolerance of 0.2
    // gives 75.
    if (!(tolerance > 0.0) || std::isnan(error)) {
        return 0.0;
    }
    return std::clamp(100.0 * (1.0 - error / tolerance), 0.0, 100.0);
}

double ScoreBetween(double value, double full, double zero) {
    // A correlation of 0.575 between full 0.85 and zero 0.3 gives 50. With full < zero, as for the
    // range, |log2 ratio| = 0.7 between 0.4 and 1.0 also gives 50.
    if (std::isnan(value) || full == zero) {
        return 0.0;
    }
    return std::clamp(100.0 * (value - zero) / (full - zero), 0.0, 100.0);
}

IntonationFit FitIntonation(const std::vector<double>& modelSemitones,
                            const std::vector<double>& learnerSemitones) {
    IntonationFit fit;
    const size_t frames = std::min(modelSemitones.size(), learnerSemitones.size());
    std::vector<double> x;
    std::vector<double> y;
    // The contours are paired by index, and only frames where both have a pitch count.
    for (size_t i = 0; i < frames; ++i) {
        if (HasPitch(modelSemitones[i]) && HasPitch(learnerSemitones[i])) {
            x.push_back(modelSemitones[i]);
            y.push_back(learnerSemitones[i]);
        }
    }
    fit.frames = static_cast<int>(x.size());
    // With too few pairs, the correlation and the ratio keep 0, and IntonationScore then returns
    // 0.
    if (fit.frames < kIntonationMinFrames) {
        return fit;
    }
    double mx = 0.0;
    double my = 0.0;
    for (size_t k = 0; k < x.size(); ++k) {
        mx += x[k];
        my += y[k];
    }
    mx /= x.size();
    my /= y.size();
    double sxx = 0.0;
    double syy = 0.0;
    double sxy = 0.0;
    for (size_t k = 0; k < x.size(); ++k) {
        sxx += (x[k] - mx) * (x[k] - mx);
        syy += (y[k] - my) * (y[k] - my);
        sxy += (x[k] - mx) * (y[k] - my);
    }
    // These are population standard deviations, dividing by the count.
    const double modelSpread = std::sqrt(sxx / x.size());
    const double learnerSpread = std::sqrt(syy / y.size());
    // A flat contour on either side gives a correlation of 0 instead of a division by zero.
    fit.correlation = sxx > 0.0 && syy > 0.0 ? sxy / std::sqrt(sxx * syy) : 0.0;
    // The floor keeps a nearly monotone model from inflating the ratio: a learner spread of 2
    // against a model spread of 0.5 gives 2, not 4.
    fit.spreadRatio = learnerSpread / std::max(modelSpread, kMinModelSpreadSemitones);
    return fit;
}

EndingFit FitEnding(const std::vector<double>& modelSemitones,
                    const std::vector<double>& learnerSemitones, const std::vector<PathStep>& path,
                    double frameSeconds) {
    EndingFit ending;
    int lastVoiced = static_cast<int>(modelSemitones.size()) - 1;
    // Trailing model frames without a pitch are skipped, so the window ends at the last voiced
    // frame.
    while (lastVoiced >= 0 && !HasPitch(modelSemitones[lastVoiced])) {
        --lastVoiced;
    }
    if (lastVoiced < 0 || !(frameSeconds > 0.0)) {
        return ending;
    }
    // At 10 ms frames, 0.45 s gives 45, and the window then holds frames lastVoiced-45 ...
    // lastVoiced.
    const int window = std::max(2, static_cast<int>(std::lround(kEndingSeconds / frameSeconds)));
    const int first = std::max(0, lastVoiced - window);
    std::vector<int> modelFrames;
    for (int i = first; i <= lastVoiced; ++i) {
        modelFrames.push_back(i);
    }
    std::vector<int> learnerFrames;
    // Learner frames come in path order. One learner frame paired with several consecutive model
    // frames is kept once.
    for (const PathStep& step : path) {
        if (step.model >= first && step.model <= lastVoiced &&
            (learnerFrames.empty() || learnerFrames.back() != step.learner)) {
            learnerFrames.push_back(step.learner);
        }
    }
    if (learnerFrames.empty() || !riseOver(modelFrames, modelSemitones, ending.model) ||
        !riseOver(learnerFrames, learnerSemitones, ending.learner)) {
        return ending;
    }
    ending.measured = true;
    // Example: a model rise of -3 against a learner rise of +1 is 4 apart, goes the other way and
    // moves at least 1.5, so it is a mismatch. A learner rise of -2 is only 1 apart, so it is not.
    const bool apart = std::fabs(ending.model - ending.learner) >= kEndingMismatchSemitones;
    const bool otherWay = ending.model * ending.learner < 0.0;
    const bool flatter = std::fabs(ending.learner) < 0.5 * std::fabs(ending.model);
    const bool moves = std::fabs(ending.model) >= kEndingMinMoveSemitones;
    ending.mismatch = moves && apart && (otherWay || flatter);
    return ending;
}

double IntonationScore(const IntonationFit& fit, const EndingFit& ending) {
    if (fit.frames < kIntonationMinFrames || !(fit.spreadRatio > 0.0)) {
        return 0.0;
    }
    const double shape = ScoreBetween(fit.correlation, kFullCorrelation, kZeroCorrelation);
    const double range =
        ScoreBetween(std::fabs(std::log2(fit.spreadRatio)), kFullRangeLog2, kZeroRangeLog2);
    // Shape and range multiply as shares: 80 and 50 give 40.
    double score = shape * range / 100.0;
    if (ending.mismatch) {
        // The cap lowers a higher score to kEndingMismatchCap but never raises a lower one.
        score = std::min(score, kEndingMismatchCap);
    }
    return score;
}

double RhythmScore(const std::vector<PathStep>& path, int modelFirst, int modelLast,
                   int learnerFirst, int learnerLast) {
    // At least two frames are needed on each side to scale positions to 0 ... 1.
    if (path.empty() || modelLast <= modelFirst || learnerLast <= learnerFirst) {
        return 0.0;
    }
    const int modelFrames = modelLast - modelFirst + 1;
    std::vector<double> sum(static_cast<size_t>(modelFrames), 0.0);
    std::vector<int> count(sum.size(), 0);
    for (const PathStep& step : path) {
        if (step.model < modelFirst || step.model > modelLast) {
            continue;
        }
        // This is the learner frame's position within its voiced part. Frames outside that part
        // clamp to 0 or 1.
        double position = std::clamp(static_cast<double>(step.learner - learnerFirst) /
                                         (learnerLast - learnerFirst),
                                     0.0, 1.0);
        sum[step.model - modelFirst] += position;
        ++count[step.model - modelFirst];
    }
    double error = 0.0;
    for (int i = 0; i < modelFrames; ++i) {
        // A model frame that the path never pairs makes the whole rhythm score 0.
        if (count[i] == 0) {
            return 0.0;
        }
        // With 5 model frames the positions are 0, 0.25, 0.5, 0.75, 1. Model frame 2 (0.5) paired
        // with learner positions 0.4 and 0.5 (mean 0.45) adds 0.05 to the error.
        double modelPosition = static_cast<double>(i) / (modelFrames - 1);
        error += std::fabs(modelPosition - sum[i] / count[i]);
    }
    return ScoreFromError(error / modelFrames, kRhythmToleranceShare);
}

double StrengthScore(const std::vector<double>& modelLevelDb,
                     const std::vector<double>& learnerLevelDb, double floorDb,
                     double frameSeconds) {
    const int frames = static_cast<int>(std::min(modelLevelDb.size(), learnerLevelDb.size()));
    if (frames == 0 || !(frameSeconds > 0.0)) {
        return 0.0;
    }
    const int radius =
        std::max(1, static_cast<int>(std::lround(kPeakRadiusSeconds / frameSeconds)));
    std::vector<double> modelPeaks;
    std::vector<double> learnerPeaks;
    for (int i = 0; i < frames; ++i) {
        const int from = std::max(0, i - radius);
        const int to = std::min(frames - 1, i + radius);
        // A peak must be at least kPeakAboveFloorDb above the floor, strictly louder than the
        // earlier frames in its radius, and at least as loud as the later ones. A flat top
        // therefore counts once, at its first frame.
        bool peak = modelLevelDb[i] >= floorDb + kPeakAboveFloorDb;
        double learnerPeak = -1e300;
        // The loop stops once the peak test fails, so learnerPeak is complete only for real peaks.
        // It takes the learner's loudest non-NaN frame over the same radius.
        for (int k = from; k <= to && peak; ++k) {
            peak = k < i ? modelLevelDb[k] < modelLevelDb[i] : modelLevelDb[k] <= modelLevelDb[i];
            if (!std::isnan(learnerLevelDb[k])) {
                learnerPeak = std::max(learnerPeak, learnerLevelDb[k]);
            }
        }
        if (peak && learnerPeak > -1e300) {
            modelPeaks.push_back(modelLevelDb[i]);
            learnerPeaks.push_back(learnerPeak);
        }
    }
    // In the fallback, every frame where the learner's level is a number counts as a peak pair.
    if (modelPeaks.size() < 2) {
        modelPeaks.clear();
        learnerPeaks.clear();
        for (int i = 0; i < frames; ++i) {
            if (!std::isnan(learnerLevelDb[i])) {
                modelPeaks.push_back(modelLevelDb[i]);
                learnerPeaks.push_back(learnerLevelDb[i]);
            }
        }
        if (modelPeaks.empty()) {
            return 0.0;
        }
    }
    // Subtracting each side's mean removes an overall loudness offset: model peaks 0 and -6
    // against learner peaks -3 and -9 give an error of 0.
    double modelMean = 0.0;
    double learnerMean = 0.0;
    for (size_t k = 0; k < modelPeaks.size(); ++k) {
        modelMean += modelPeaks[k];
        learnerMean += learnerPeaks[k];
    }
    modelMean /= modelPeaks.size();
    learnerMean /= learnerPeaks.size();
    double error = 0.0;
    for (size_t k = 0; k < modelPeaks.size(); ++k) {
        error += std::fabs((modelPeaks[k] - modelMean) - (learnerPeaks[k] - learnerMean));
    }
    // A mean difference of 2 dB gives 75, and 8 dB or more gives 0.
    return ScoreFromError(error / modelPeaks.size(), kStrengthToleranceDb);
}

double OverallScore(double intonation, double rhythm, double strength) {
    // The weights sum to 1, so three scores of 100 give 100, and 50, 100 and 100 give 70.
    return kOverallIntonationWeight * intonation + kOverallRhythmWeight * rhythm +
           kOverallStrengthWeight * strength;
}
