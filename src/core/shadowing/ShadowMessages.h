// The log lines of a shadowing comparison, UTF-8: the score line or why there is no score.
#pragma once

#include <string>

#include "core/shadowing/ShadowComparison.h"

const char* const kShadowNoVoiceMessage = "声が聞き取れませんでした。";

// kShadowScored: "一致度 NN / 100 (抑揚 NN, リズム NN, 強さ NN)"; otherwise the one line that
// says why nothing was scored.
std::string ShadowResultLine(const ShadowComparison& comparison);
