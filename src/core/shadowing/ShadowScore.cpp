// Intonation, rhythm, strength and their combination.
#include "core/shadowing/ShadowScore.h"

#include <algorithm>
#include <cmath>

#include "core/shadowing/ShadowFeatures.h"

double ScoreFromError(double error, double tolerance) {
    if (!(tolerance > 0.0) || std::isnan(error)) {
        return 0.0;
    }
    return std::clamp(100.0 * (1.0 - error / tolerance), 0.0, 100.0);
}

double IntonationScore(const std::vector<double>& modelSemitones,
                       const std::vector<double>& learnerSemitones) {
    size_t frames = std::min(modelSemitones.size(), learnerSemitones.size());
    std::vector<double> differences;
    for (size_t i = 0; i < frames; ++i) {
        if (HasPitch(modelSemitones[i]) && HasPitch(learnerSemitones[i])) {
            differences.push_back(modelSemitones[i] - learnerSemitones[i]);
        }
    }
    if (static_cast<int>(differences.size()) < kIntonationMinFrames) {
        return 0.0;
    }
    double offset = MedianOf(differences);
    double sum = 0.0;
    for (double difference : differences) {
        sum += std::min(std::fabs(difference - offset), kIntonationCapSemitones);
    }
    return ScoreFromError(sum / differences.size(), kIntonationToleranceSemitones);
}

double RhythmScore(const std::vector<PathStep>& path, int modelFrames, int learnerFrames) {
    if (path.empty() || modelFrames < 1 || learnerFrames < 1) {
        return 0.0;
    }
    std::vector<double> learnerPosition(static_cast<size_t>(learnerFrames));
    for (int j = 0; j < learnerFrames; ++j) {
        learnerPosition[j] = learnerFrames > 1 ? static_cast<double>(j) / (learnerFrames - 1) : 0.0;
    }
    std::vector<double> mapped = MapOntoModel(path, modelFrames, learnerPosition);
    double sum = 0.0;
    for (int i = 0; i < modelFrames; ++i) {
        double modelPosition = modelFrames > 1 ? static_cast<double>(i) / (modelFrames - 1) : 0.0;
        if (std::isnan(mapped[i])) {
            return 0.0;
        }
        sum += std::fabs(modelPosition - mapped[i]);
    }
    return ScoreFromError(sum / modelFrames, kRhythmToleranceShare);
}

double StrengthScore(const std::vector<double>& modelPowerDb,
                     const std::vector<double>& learnerPowerDb) {
    size_t frames = std::min(modelPowerDb.size(), learnerPowerDb.size());
    if (frames == 0) {
        return 0.0;
    }
    double sum = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        sum += std::fabs(modelPowerDb[i] - learnerPowerDb[i]);
    }
    return ScoreFromError(sum / frames, kStrengthToleranceDb);
}

double OverallScore(double intonation, double rhythm, double strength) {
    return kOverallIntonationWeight * intonation + kOverallRhythmWeight * rhythm +
           kOverallStrengthWeight * strength;
}
