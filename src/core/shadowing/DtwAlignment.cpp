// Dynamic time warping with symmetric weights, an open end and a penalty on single steps.
#include "core/shadowing/DtwAlignment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

enum Step : std::uint8_t { kDiagonal = 0, kModelOnly = 1, kLearnerOnly = 2 };

// Walks back from (end, m - 1) to (0, 0) by the stored step codes. A diagonal step lowers both
// indices, kModelOnly lowers only i and kLearnerOnly lowers only j. The reserve of end + m + 1
// entries is the longest possible path, made of single steps only.
std::vector<PathStep> tracePath(const std::vector<std::uint8_t>& steps, int end, int m) {
    std::vector<PathStep> path;
    path.reserve(static_cast<size_t>(end + m + 1));
    int i = end;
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

// Root mean square of the per-coefficient differences over kCepstra coefficients.
double CepstralDistance(const float* a, const float* b) {
    double sum = 0.0;
    for (int k = 0; k < kCepstra; ++k) {
        double d = static_cast<double>(a[k]) - b[k];
        sum += d * d;
    }
    return std::sqrt(sum / kCepstra);
}

Alignment AlignByDtw(const CepstralFrames& model, const CepstralFrames& learner, bool openEnd) {
    const int n = model.frames;
    const int m = learner.frames;
    Alignment result;
    if (n < 1 || m < 1) {
        return result;
    }
    const double kUnreachable = std::numeric_limits<double>::infinity();
    // One step code per cell (model row × learner column). The costs need only two rows, previous
    // for row i - 1 and current for row i.
    std::vector<std::uint8_t> steps(static_cast<size_t>(n) * m, kDiagonal);
    std::vector<double> previous(static_cast<size_t>(m), kUnreachable);
    std::vector<double> current(static_cast<size_t>(m), kUnreachable);
    std::vector<double> lastColumn(static_cast<size_t>(n), kUnreachable);
    for (int i = 0; i < n; ++i) {
        std::uint8_t* row = steps.data() + static_cast<size_t>(i) * m;
        for (int j = 0; j < m; ++j) {
            double local = CepstralDistance(model.frame(i), learner.frame(j));
            // The start cell counts its distance twice, like a diagonal step, so every path
            // carries the same weighting from its first cell on.
            if (i == 0 && j == 0) {
                current[0] = 2.0 * local;
                continue;
            }
            double best = kUnreachable;
            // The diagonal is tried first and the single steps only replace it when strictly
            // cheaper, so ties keep the diagonal. Row 0 can only take learner-only steps and
            // column 0 only model-only steps, so the traceback always reaches (0, 0).
            if (i > 0 && j > 0) {
                best = previous[j - 1] + 2.0 * local;
                row[j] = kDiagonal;
            }
            double single = local + kDtwStepPenalty;
            if (i > 0 && previous[j] + single < best) {
                best = previous[j] + single;
                row[j] = kModelOnly;
            }
            if (j > 0 && current[j - 1] + single < best) {
                best = current[j - 1] + single;
                row[j] = kLearnerOnly;
            }
            current[j] = best;
        }
        // Cost of a path that ends at the learner's last frame and model frame i; this column is
        // all the open end needs.
        lastColumn[static_cast<size_t>(i)] = current[static_cast<size_t>(m - 1)];
        // After the swap, previous holds row i. Current keeps older values, but each of its cells
        // is written before row i + 1 reads it.
        std::swap(previous, current);
    }
    int end = n - 1;
    if (openEnd) {
        for (int i = 0; i < n; ++i) {
            // Cost per frame covered. With m = 50, a cost of 60 at i = 29 gives 60 / 80 = 0.75,
            // which beats 90 at i = 99 (90 / 150 = 0.6? no, 0.6 is lower), so the comparison
            // favours whichever end has the lower cost per covered frame.
            if (lastColumn[i] / (i + 1 + m) < lastColumn[end] / (end + 1 + m)) {
                end = i;
            }
        }
        // With n = 100, an end at frame 89 covers 90 ≥ 85 frames and becomes frame 99.
        if (end + 1 >= kDtwFullEndShare * n) {
            end = n - 1;
        }
    }
    result.modelEnd = end;
    result.cost = lastColumn[static_cast<size_t>(end)] / (end + 1 + m);
    result.path = tracePath(steps, end, m);
    return result;
}

std::vector<double> MapOntoModel(const std::vector<PathStep>& path, int modelFrames,
                                 const std::vector<double>& learnerValues) {
    // For example, a model frame paired with learner values 2.0 and NaN maps to 2.0. Steps outside
    // either range are skipped.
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
