// The comparison's outcome as one log line.
#include "core/shadowing/ShadowMessages.h"

#include <cstdio>

std::string ShadowResultLine(const ShadowComparison& comparison) {
    switch (comparison.status) {
    case kShadowScored: {
        const ShadowScores& s = comparison.scores;
        char line[160];
        std::snprintf(line, sizeof line, "一致度 %d / 100 (抑揚 %d, リズム %d, 強さ %d)", s.overall,
                      s.intonation, s.rhythm, s.strength);
        return line;
    }
    case kShadowNoVoice:
        return kShadowNoVoiceMessage;
    case kShadowModelNoVoice:
        return "お手本の音声に声が見つかりませんでした。";
    default:
        return "比較できる解析結果がありません。";
    }
}
