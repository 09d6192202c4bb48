// The log lines of a shadowing comparison, UTF-8: the score line or why there is no score, and
// the advice a learner can act on.
#pragma once

#include <string>
#include <vector>

#include "core/shadowing/ShadowComparison.h"

const char* const kShadowNoVoiceMessage = "声が聞き取れませんでした。";
const char* const kShadowOtherSentenceMessage = "お手本と違う文のようです。";
const char* const kShadowIncompleteMessage = "最後まで言えていないようです。";
const char* const kShadowEndingFallsMessage = "文末はお手本では下がっています。";
const char* const kShadowEndingRisesMessage = "文末はお手本では上がっています。";
const char* const kShadowRangeSmallMessage = "抑揚がお手本より小さいようです。";
const char* const kShadowRangeLargeMessage = "抑揚がお手本より大きいようです。";

// A learner's spread of pitch below kRangeSmallRatio or above kRangeLargeRatio times the
// model's is worth a word.
const double kRangeSmallRatio = 0.6;
const double kRangeLargeRatio = 1.6;

// kShadowScored: "一致度 NN / 100 (抑揚 NN, リズム NN, 強さ NN)"; otherwise the one line that
// says why nothing was scored.
std::string ShadowResultLine(const ShadowComparison& comparison);

// For a scored attempt, in this order and each when it applies: the attempt stopped early,
// the last syllables went the other way than the model's, the pitch moved much less or much
// more than the model's. Empty otherwise.
std::vector<std::string> ShadowAdviceLines(const ShadowComparison& comparison);
