// The comparison's outcome as log lines.
#include "core/shadowing/ShadowMessages.h"

#include <cstdio>

std::string ShadowResultLine(const ShadowComparison& comparison) {
    // Only the scored status formats numbers. Any status not listed falls through to the default
    // line.
    switch (comparison.status) {
    case kShadowScored: {
        const ShadowScores& s = comparison.scores;
        char line[160];
        // snprintf writes at most sizeof line bytes, including the terminator, and a longer result
        // is cut short.
        std::snprintf(line, sizeof line, "一致度 %d / 100 (抑揚 %d, リズム %d, 強さ %d)", s.overall,
                      s.intonation, s.rhythm, s.strength);
        return line;
    }
    case kShadowNoVoice:
        return kShadowNoVoiceMessage;
    case kShadowOtherSentence:
        return kShadowOtherSentenceMessage;
    case kShadowModelNoVoice:
        return "お手本の音声に声が見つかりませんでした。";
    default:
        return "比較できる解析結果がありません。";
    }
}

std::vector<std::string> ShadowAdviceLines(const ShadowComparison& comparison) {
    std::vector<std::string> lines;
    // Advice is given only for a scored attempt. The lines are pushed in the order the header
    // gives.
    if (comparison.status != kShadowScored) {
        return lines;
    }
    const ShadowDiagnosis& d = comparison.diagnosis;
    if (d.incomplete) {
        lines.push_back(kShadowIncompleteMessage);
    }
    if (d.ending.mismatch) {
        // A negative model ending means the model's last syllables fall, so the learner is told
        // that the model falls there.
        lines.push_back(d.ending.model < 0.0 ? kShadowEndingFallsMessage
                                             : kShadowEndingRisesMessage);
    }
    // Below kIntonationMinFrames, spreadRatio keeps its default of 0, which would otherwise always
    // read as a range that is too small.
    if (d.intonation.frames >= kIntonationMinFrames) {
        if (d.intonation.spreadRatio < kRangeSmallRatio) {
            lines.push_back(kShadowRangeSmallMessage);
        } else if (d.intonation.spreadRatio > kRangeLargeRatio) {
            lines.push_back(kShadowRangeLargeMessage);
        }
    }
    return lines;
}
