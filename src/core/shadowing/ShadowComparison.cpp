// The comparison from two recordings' tracks to scores, diagnosis and curves.
#include "core/shadowing/ShadowComparison.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/shadowing/ShadowContent.h"
#include "core/shadowing/ShadowFeatures.h"

namespace {

// One recording's whole-length contours: the level relative to its span's loudest frame,
// floored at floorDb, the pitch relative to its span's median voiced pitch. A pitch counts at
// or above the recording's own threshold: the common one only trims.
ShadowContours contoursOf(const ShadowTrack& track, const VoiceSpan& span, double ownThresholdDb,
                          double floorDb) {
    ShadowContours contours;
    double loudest = LoudestDb(track.levelDb, span.first, span.last);
    contours.powerDb = PowerRelativeTo(track.levelDb, loudest, floorDb);
    double median =
        MedianVoicedPitch(track.pitchHz, track.levelDb, ownThresholdDb, span.first, span.last);
    contours.semitones = SemitonesAround(track.pitchHz, track.levelDb, ownThresholdDb, median);
    return contours;
}

ShadowContours partOf(const ShadowContours& whole, int first, int last) {
    return {SliceOf(whole.powerDb, first, last), SliceOf(whole.semitones, first, last)};
}

// The learner's span values read off the path, placed at the model's span in a curve as long
// as the model; NaN elsewhere.
std::vector<double> onModelAxis(const std::vector<PathStep>& path, const VoiceSpan& model,
                                int modelEnd, int modelFrames,
                                const std::vector<double>& learnerSpanValues) {
    std::vector<double> curve(static_cast<size_t>(modelFrames),
                              std::numeric_limits<double>::quiet_NaN());
    std::vector<double> mapped = MapOntoModel(path, modelEnd + 1, learnerSpanValues);
    std::copy(mapped.begin(), mapped.end(), curve.begin() + model.first);
    return curve;
}

// The level floor both contours share: the common threshold, relative to each span's loudest
// frame (the higher of the two), so that a noisier recording's background is not read as weak
// speech.
double commonFloorDb(const ShadowTrack& model, const VoiceSpan& modelSpan,
                     const ShadowTrack& learner, const VoiceSpan& learnerSpan, double threshold) {
    double modelFloor = threshold - LoudestDb(model.levelDb, modelSpan.first, modelSpan.last);
    double learnerFloor =
        threshold - LoudestDb(learner.levelDb, learnerSpan.first, learnerSpan.last);
    return std::min(0.0, std::max(modelFloor, learnerFloor));
}

ShadowScores roundedScores(double intonation, double rhythm, double strength) {
    ShadowScores scores;
    scores.intonation = static_cast<int>(std::lround(intonation));
    scores.rhythm = static_cast<int>(std::lround(rhythm));
    scores.strength = static_cast<int>(std::lround(strength));
    scores.overall = static_cast<int>(std::lround(OverallScore(intonation, rhythm, strength)));
    return scores;
}

// Scores the model's span up to the alignment's end against the learner's span.
void scoreAttempt(const ShadowContours& modelSpan, const ShadowContours& learnerSpan,
                  double floorDb, double frameSeconds, ShadowComparison& result) {
    const int modelEnd = result.diagnosis.coverage > 0.0 ? result.path.back().model : -1;
    const ShadowContours modelPart = partOf(modelSpan, 0, modelEnd);
    const int parts = modelEnd + 1;
    ShadowDiagnosis& diagnosis = result.diagnosis;
    diagnosis.intonation =
        FitIntonation(modelPart.semitones, MapOntoModel(result.path, parts, learnerSpan.semitones));
    diagnosis.ending =
        FitEnding(modelPart.semitones, learnerSpan.semitones, result.path, frameSeconds);
    const double intonation = IntonationScore(diagnosis.intonation, diagnosis.ending);
    const int modelFirst = result.model.firstVoiced - result.model.first;
    const int modelLast = std::min(result.model.lastVoiced - result.model.first, modelEnd);
    const double rhythm = RhythmScore(result.path, modelFirst, modelLast,
                                      result.learner.firstVoiced - result.learner.first,
                                      result.learner.lastVoiced - result.learner.first);
    const double strength =
        StrengthScore(modelPart.powerDb, MapOntoModel(result.path, parts, learnerSpan.powerDb),
                      floorDb, frameSeconds);
    result.scores = roundedScores(intonation, rhythm, strength);
}

ShadowCurves curvesOf(const ShadowContours& modelWhole, const ShadowContours& learnerSpan,
                      const ShadowComparison& result, double floorDb) {
    const int modelFrames = static_cast<int>(modelWhole.powerDb.size());
    const int modelEnd = result.path.back().model;
    ShadowCurves curves;
    curves.modelSemitones = modelWhole.semitones;
    curves.modelPowerDb = modelWhole.powerDb;
    curves.learnerSemitones =
        onModelAxis(result.path, result.model, modelEnd, modelFrames, learnerSpan.semitones);
    curves.learnerPowerDb =
        onModelAxis(result.path, result.model, modelEnd, modelFrames, learnerSpan.powerDb);
    curves.floorDb = floorDb;
    return curves;
}

} // namespace

ShadowComparison CompareShadowing(const ShadowTrack& model, const ShadowTrack& learner,
                                  double frameSeconds) {
    ShadowComparison result;
    if (!model.usable() || !learner.usable()) {
        return result;
    }
    const int minVoiced = MinVoicedFramesFor(frameSeconds);
    const VoiceSpan modelOwn = FindVoice(model.pitchHz, model.levelDb, minVoiced);
    const VoiceSpan learnerOwn = FindVoice(learner.pitchHz, learner.levelDb, minVoiced);
    result.model = modelOwn;
    result.learner = learnerOwn;
    if (!modelOwn.present) {
        result.status = kShadowModelNoVoice;
        return result;
    }
    if (!learnerOwn.present) {
        result.status = kShadowNoVoice;
        return result;
    }
    // Both trimmed at the higher of the two thresholds: the quieter recording's weak edges
    // would otherwise count as speech the other's noise hides.
    const double threshold = std::max(modelOwn.thresholdDb, learnerOwn.thresholdDb);
    result.model = FindVoiceAt(model.pitchHz, model.levelDb, threshold, minVoiced);
    result.learner = FindVoiceAt(learner.pitchHz, learner.levelDb, threshold, minVoiced);
    if (!result.model.present || !result.learner.present) {
        result.status = result.model.present ? kShadowNoVoice : kShadowModelNoVoice;
        return result;
    }
    const ContentMatch content = MatchContent(model, result.model.first, result.model.last, learner,
                                              result.learner.first, result.learner.last, threshold);
    result.diagnosis.warp = content.warp;
    result.diagnosis.contentRatio = content.ratio();
    if (content.alignment.path.empty()) {
        return result;
    }
    if (!content.sameSentence) {
        result.status = kShadowOtherSentence;
        return result;
    }
    result.path = content.alignment.path;
    result.diagnosis.coverage =
        static_cast<double>(content.alignment.modelEnd + 1) / result.model.length();
    result.diagnosis.incomplete = result.diagnosis.coverage < kCompleteShare;
    const double floorDb = commonFloorDb(model, result.model, learner, result.learner, threshold);
    const ShadowContours modelWhole =
        contoursOf(model, result.model, modelOwn.thresholdDb, floorDb);
    const ShadowContours learnerWhole =
        contoursOf(learner, result.learner, learnerOwn.thresholdDb, floorDb);
    const ShadowContours modelSpan = partOf(modelWhole, result.model.first, result.model.last);
    const ShadowContours learnerSpan =
        partOf(learnerWhole, result.learner.first, result.learner.last);
    scoreAttempt(modelSpan, learnerSpan, floorDb, frameSeconds, result);
    result.curves = curvesOf(modelWhole, learnerSpan, result, floorDb);
    result.curves.frameSeconds = frameSeconds;
    result.status = kShadowScored;
    return result;
}
