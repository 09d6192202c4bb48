// Dynamic time warping with a penalty on the single steps, and values along the path.
#include "core/shadowing/DtwAlignment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

enum Step : std::uint8_t { kDiagonal = 0, kModelOnly = 1, kLearnerOnly = 2 };

bool sameLength(const ShadowContours& contours) {
    return contours.powerDb.size() == contours.semitones.size();
}

std::vector<PathStep> tracePath(const std::vector<std::uint8_t>& steps, int n, int m) {
    std::vector<PathStep> path;
    path.reserve(static_cast<size_t>(n + m));
    int i = n - 1;
    int j = m - 1;
    path.push_back({i, j});
    while (i > 0 || j > 0) {
        std::uint8_t step = steps[static_cast<size_t>(i) * m + j];
        if (step != kLearnerOnly) {
            --i;
        }
        if (step != kModelOnly) {
            --j;
        }
        path.push_back({i, j});
    }
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace

double FrameDistance(double modelPowerDb, double modelSemitones, double learnerPowerDb,
                     double learnerSemitones) {
    double distance = std::fabs(modelPowerDb - learnerPowerDb) / kDtwPowerScaleDb;
    bool modelPitch = HasPitch(modelSemitones);
    bool learnerPitch = HasPitch(learnerSemitones);
    if (modelPitch && learnerPitch) {
        double apart =
            std::min(std::fabs(modelSemitones - learnerSemitones), kDtwPitchCapSemitones);
        distance += apart / kDtwPitchScaleSemitones;
    } else if (modelPitch != learnerPitch) {
        distance += kDtwVoicingMismatch;
    }
    return distance;
}

std::vector<PathStep> AlignByDtw(const ShadowContours& model, const ShadowContours& learner) {
    int n = static_cast<int>(model.powerDb.size());
    int m = static_cast<int>(learner.powerDb.size());
    if (n < 1 || m < 1 || !sameLength(model) || !sameLength(learner)) {
        return {};
    }
    const double kUnreachable = std::numeric_limits<double>::infinity();
    std::vector<std::uint8_t> steps(static_cast<size_t>(n) * m, kDiagonal);
    std::vector<double> previous(static_cast<size_t>(m), kUnreachable);
    std::vector<double> current(static_cast<size_t>(m), kUnreachable);
    for (int i = 0; i < n; ++i) {
        std::uint8_t* row = steps.data() + static_cast<size_t>(i) * m;
        for (int j = 0; j < m; ++j) {
            double local = FrameDistance(model.powerDb[i], model.semitones[i], learner.powerDb[j],
                                         learner.semitones[j]);
            if (i == 0 && j == 0) {
                current[0] = local;
                continue;
            }
            double best = kUnreachable;
            if (i > 0 && j > 0) {
                best = previous[j - 1];
                row[j] = kDiagonal;
            }
            if (i > 0 && previous[j] + kDtwStepPenalty < best) {
                best = previous[j] + kDtwStepPenalty;
                row[j] = kModelOnly;
            }
            if (j > 0 && current[j - 1] + kDtwStepPenalty < best) {
                best = current[j - 1] + kDtwStepPenalty;
                row[j] = kLearnerOnly;
            }
            current[j] = best + local;
        }
        std::swap(previous, current);
    }
    return tracePath(steps, n, m);
}

std::vector<double> MapOntoModel(const std::vector<PathStep>& path, int modelFrames,
                                 const std::vector<double>& learnerValues) {
    std::vector<double> sum(static_cast<size_t>(std::max(0, modelFrames)), 0.0);
    std::vector<int> count(sum.size(), 0);
    for (const PathStep& step : path) {
        if (step.model < 0 || step.model >= modelFrames || step.learner < 0 ||
            step.learner >= static_cast<int>(learnerValues.size())) {
            continue;
        }
        double value = learnerValues[static_cast<size_t>(step.learner)];
        if (!std::isnan(value)) {
            sum[static_cast<size_t>(step.model)] += value;
            ++count[static_cast<size_t>(step.model)];
        }
    }
    std::vector<double> mapped(sum.size(), std::numeric_limits<double>::quiet_NaN());
    for (size_t i = 0; i < sum.size(); ++i) {
        if (count[i] > 0) {
            mapped[i] = sum[i] / count[i];
        }
    }
    return mapped;
}
