// The voice threshold, voice detection and trimming of silence at both ends.
#include "core/shadowing/VoiceActivity.h"

#include <algorithm>
#include <cmath>

// An empty track has no levels to rank, so it gets 0 dB.
double VoiceThresholdDb(const std::vector<double>& levelDb) {
    if (levelDb.empty()) {
        return 0.0;
    }
    std::vector<double> sorted = levelDb;
    // Nearest rank of the kBackgroundShare quantile, e.g. 50 frames give rank ceil(0.1 * 50) = 5,
    // index 4, the fifth-lowest level; nth_element only partly orders the copy and leaves levelDb
    // untouched.
    size_t rank = static_cast<size_t>(std::ceil(kBackgroundShare * sorted.size()));
    size_t index = rank > 0 ? rank - 1 : 0;
    std::nth_element(sorted.begin(), sorted.begin() + index, sorted.end());
    // E.g. a background of -45 dB gives -35, raised to -30; a background of -25 dB gives -15.
    return std::max(-kVoiceRangeDb, sorted[index] + kBackgroundMarginDb);
}

VoiceSpan FindVoice(const std::vector<double>& pitchHz, const std::vector<double>& levelDb,
                    int minVoicedFrames) {
    return FindVoiceAt(pitchHz, levelDb, VoiceThresholdDb(levelDb), minVoicedFrames);
}

VoiceSpan FindVoiceAt(const std::vector<double>& pitchHz, const std::vector<double>& levelDb,
                      double thresholdDb, int minVoicedFrames) {
    VoiceSpan span;
    span.thresholdDb = thresholdDb;
    if (pitchHz.size() != levelDb.size() || levelDb.empty()) {
        return span;
    }
    int frames = static_cast<int>(levelDb.size());
    int firstVoiced = -1;
    int lastVoiced = -1;
    for (int i = 0; i < frames; ++i) {
        if (pitchHz[i] > 0.0 && levelDb[i] >= span.thresholdDb) {
            ++span.voicedFrames;
            firstVoiced = firstVoiced < 0 ? i : firstVoiced;
            lastVoiced = i;
        }
    }
    // A minVoicedFrames of 0 or less still needs one voiced frame.
    if (span.voicedFrames < std::max(1, minVoicedFrames)) {
        return span;
    }
    span.present = true;
    span.first = span.firstVoiced = firstVoiced;
    span.last = span.lastVoiced = lastVoiced;
    // The span widens over adjacent frames at or above the threshold whatever their pitch, and
    // stops at the first frame below it.
    while (span.first > 0 && levelDb[span.first - 1] >= span.thresholdDb) {
        --span.first;
    }
    while (span.last + 1 < frames && levelDb[span.last + 1] >= span.thresholdDb) {
        ++span.last;
    }
    return span;
}

int MinVoicedFramesFor(double frameSeconds) {
    // The negated test also sends NaN, zero and negative intervals to 1.
    if (!(frameSeconds > 0.0)) {
        return 1;
    }
    // The small subtraction keeps a quotient that should be whole, such as 0.1 / 0.01, from
    // rounding up one frame too far through floating-point error.
    return std::max(1, static_cast<int>(std::ceil(kMinVoiceSeconds / frameSeconds - 1e-9)));
}
