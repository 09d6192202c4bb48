// The voice threshold, voice detection and trimming of silence at both ends.
#include "core/shadowing/VoiceActivity.h"

#include <algorithm>
#include <cmath>

double powerToDb(double power) {
    return 160.0 * (power - 1.0);
}

std::vector<double> PowerTrackToDb(const std::vector<double>& power) {
    std::vector<double> levelDb(power.size());
    std::transform(power.begin(), power.end(), levelDb.begin(), powerToDb);
    return levelDb;
}

double VoiceThresholdDb(const std::vector<double>& levelDb) {
    if (levelDb.empty()) {
        return 0.0;
    }
    std::vector<double> sorted = levelDb;
    size_t rank = static_cast<size_t>(std::ceil(kBackgroundShare * sorted.size()));
    size_t index = rank > 0 ? rank - 1 : 0;
    std::nth_element(sorted.begin(), sorted.begin() + index, sorted.end());
    return std::max(-kVoiceRangeDb, sorted[index] + kBackgroundMarginDb);
}

VoiceSpan FindVoice(const std::vector<double>& pitchHz, const std::vector<double>& levelDb,
                    int minVoicedFrames) {
    VoiceSpan span;
    if (pitchHz.size() != levelDb.size() || levelDb.empty()) {
        return span;
    }
    span.thresholdDb = VoiceThresholdDb(levelDb);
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
    if (span.voicedFrames < std::max(1, minVoicedFrames)) {
        return span;
    }
    span.present = true;
    span.first = firstVoiced;
    span.last = lastVoiced;
    while (span.first > 0 && levelDb[span.first - 1] >= span.thresholdDb) {
        --span.first;
    }
    while (span.last + 1 < frames && levelDb[span.last + 1] >= span.thresholdDb) {
        ++span.last;
    }
    return span;
}

int MinVoicedFramesFor(double frameSeconds) {
    if (!(frameSeconds > 0.0)) {
        return 1;
    }
    return std::max(1, static_cast<int>(std::ceil(kMinVoiceSeconds / frameSeconds - 1e-9)));
}
