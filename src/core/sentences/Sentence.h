// One sentence of a long recording: where it lies (seconds from the recording's start) and
// its text (UTF-8; empty when the sentence was cut at pauses without any text). wx-free.
#pragma once

#include <string>
#include <vector>

// The longest sentence the segment is grown to hold, and the silence kept on either side.
constexpr double kMaxSentenceSeconds = 30.0;
constexpr double kSentenceMarginSeconds = 0.25;

struct Sentence {
    double start = 0.0;
    double end = 0.0;
    std::string text;
};

using SentenceList = std::vector<Sentence>;
