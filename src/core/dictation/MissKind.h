// The kinds of a script word the dictation did not write, each with its fixed label.
// wx-free; reentrant.
#pragma once

#include <string>

enum class MissKind {
    kFunctionWord, // 機能語: a function word or weak form
    kBoundary,     // 語の切れ目: the same sounds split at another place
    kEnding,       // 語尾: the stem written, the ending lost or changed
    kRl,           // 似た音 r/l
    kBv,           // 似た音 b/v
    kThS,          // 似た音 th/s
    kVowel,        // 似た音 母音
    kNumber,       // 数
    kName,         // 固有名詞
    kSpelling,     // つづり: the right sounds, another spelling
    kNotHeard,     // 聞き落とし: none of the above
};

// The label shown to the learner (UTF-8).
const char* MissKindLabel(MissKind kind);
