/*
 * Maps each kind to the label shown to the learner. kNotHeard, and any value not named in the
 * switch, falls through to the 聞き落とし label.
 */
#include "core/dictation/MissKind.h"

const char* MissKindLabel(MissKind kind) {
    switch (kind) {
    case MissKind::kFunctionWord:
        return "機能語";
    case MissKind::kBoundary:
        return "語の切れ目";
    case MissKind::kEnding:
        return "語尾";
    case MissKind::kRl:
        return "似た音 r/l";
    case MissKind::kBv:
        return "似た音 b/v";
    case MissKind::kThS:
        return "似た音 th/s";
    case MissKind::kVowel:
        return "似た音 母音";
    case MissKind::kNumber:
        return "数";
    case MissKind::kName:
        return "固有名詞";
    case MissKind::kSpelling:
        return "つづり";
    case MissKind::kNotHeard:
        break;
    }
    return "聞き落とし";
}
