// The comparison from two recordings' tracks to scores and curves.
#include "core/shadowing/ShadowComparison.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/shadowing/ShadowFeatures.h"
#include "core/shadowing/ShadowScore.h"

namespace {

bool usable(const ShadowTrack& track) {
    return !track.power.empty() && track.pitchHz.size() == track.power.size();
}

// One recording's whole-length contours, relative to its span's loudest frame and median
// pitch, with the power floored at floorDb.
ShadowContours contoursOf(const ShadowTrack& track, const std::vector<double>& levelDb,
                          const VoiceSpan& span, double floorDb) {
    ShadowContours contours;
    double loudest = LoudestDb(levelDb, span.first, span.last);
    contours.powerDb = PowerRelativeTo(levelDb, loudest, floorDb);
    double median =
        MedianVoicedPitch(track.pitchHz, levelDb, span.thresholdDb, span.first, span.last);
    contours.semitones = SemitonesAround(track.pitchHz, levelDb, span.thresholdDb, median);
    return contours;
}

ShadowContours spanOf(const ShadowContours& whole, const VoiceSpan& span) {
    return {SliceOf(whole.powerDb, span.first, span.last),
            SliceOf(whole.semitones, span.first, span.last)};
}

// The learner's span values read off the path, placed at the model's span in a curve as long
// as the model; NaN elsewhere.
std::vector<double> onModelAxis(const std::vector<PathStep>& path, const VoiceSpan& model,
                                int modelFrames, const std::vector<double>& learnerSpanValues) {
    std::vector<double> curve(static_cast<size_t>(modelFrames),
                              std::numeric_limits<double>::quiet_NaN());
    std::vector<double> mapped = MapOntoModel(path, model.length(), learnerSpanValues);
    std::copy(mapped.begin(), mapped.end(), curve.begin() + model.first);
    return curve;
}

ShadowScores scoresOf(const ShadowContours& model, const ShadowContours& learner,
                      const std::vector<PathStep>& path) {
    int modelFrames = static_cast<int>(model.powerDb.size());
    int learnerFrames = static_cast<int>(learner.powerDb.size());
    double intonation =
        IntonationScore(model.semitones, MapOntoModel(path, modelFrames, learner.semitones));
    double rhythm = RhythmScore(path, modelFrames, learnerFrames);
    double strength =
        StrengthScore(model.powerDb, MapOntoModel(path, modelFrames, learner.powerDb));
    ShadowScores scores;
    scores.intonation = static_cast<int>(std::lround(intonation));
    scores.rhythm = static_cast<int>(std::lround(rhythm));
    scores.strength = static_cast<int>(std::lround(strength));
    scores.overall = static_cast<int>(std::lround(OverallScore(intonation, rhythm, strength)));
    return scores;
}

// Both contours floored at the higher of the two thresholds, each taken relative to its span's
// loudest frame, so that a noisier recording's background does not count as weak speech.
double commonFloorDb(const std::vector<double>& modelDb, const VoiceSpan& model,
                     const std::vector<double>& learnerDb, const VoiceSpan& learner) {
    double modelFloor = model.thresholdDb - LoudestDb(modelDb, model.first, model.last);
    double learnerFloor = learner.thresholdDb - LoudestDb(learnerDb, learner.first, learner.last);
    return std::min(0.0, std::max(modelFloor, learnerFloor));
}

ShadowCurves curvesOf(const ShadowContours& modelWhole, const ShadowContours& learnerSpan,
                      const ShadowComparison& result, double floorDb) {
    int modelFrames = static_cast<int>(modelWhole.powerDb.size());
    ShadowCurves curves;
    curves.modelSemitones = modelWhole.semitones;
    curves.modelPowerDb = modelWhole.powerDb;
    curves.learnerSemitones =
        onModelAxis(result.path, result.model, modelFrames, learnerSpan.semitones);
    curves.learnerPowerDb =
        onModelAxis(result.path, result.model, modelFrames, learnerSpan.powerDb);
    curves.floorDb = floorDb;
    return curves;
}

} // namespace

ShadowComparison CompareShadowing(const ShadowTrack& model, const ShadowTrack& learner,
                                  double frameSeconds) {
    ShadowComparison result;
    if (!usable(model) || !usable(learner)) {
        return result;
    }
    int minVoiced = MinVoicedFramesFor(frameSeconds);
    std::vector<double> modelDb = PowerTrackToDb(model.power);
    std::vector<double> learnerDb = PowerTrackToDb(learner.power);
    result.model = FindVoice(model.pitchHz, modelDb, minVoiced);
    result.learner = FindVoice(learner.pitchHz, learnerDb, minVoiced);
    if (!result.model.present) {
        result.status = kShadowModelNoVoice;
        return result;
    }
    if (!result.learner.present) {
        result.status = kShadowNoVoice;
        return result;
    }
    double floorDb = commonFloorDb(modelDb, result.model, learnerDb, result.learner);
    ShadowContours modelWhole = contoursOf(model, modelDb, result.model, floorDb);
    ShadowContours learnerWhole = contoursOf(learner, learnerDb, result.learner, floorDb);
    ShadowContours modelSpan = spanOf(modelWhole, result.model);
    ShadowContours learnerSpan = spanOf(learnerWhole, result.learner);
    result.path = AlignByDtw(modelSpan, learnerSpan);
    result.scores = scoresOf(modelSpan, learnerSpan, result.path);
    result.curves = curvesOf(modelWhole, learnerSpan, result, floorDb);
    result.status = kShadowScored;
    return result;
}
