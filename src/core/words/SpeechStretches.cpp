/*
 * Finds where a recording has sound by measuring 10 ms frames in dB. The threshold comes from the
 * loudest frame and the tenth-percentile background. Sound frames are then merged across short
 * pauses into stretches.
 */
#include "core/words/SpeechStretches.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<double> frameLevels(const std::int16_t* samples, size_t count, int frameSamples) {
    std::vector<double> levels;
    for (size_t start = 0; start + frameSamples <= count; start += frameSamples) {
        double sum = 0.0;
        for (int i = 0; i < frameSamples; ++i) {
            const double s = samples[start + i] / 32768.0;
            sum += s * s;
        }
        // Mean power relative to full scale. The 1e-20 keeps a silent frame at -200 dB instead of
        // minus infinity. A trailing partial frame is not measured.
        levels.push_back(10.0 * std::log10(sum / frameSamples + 1e-20));
    }
    return levels;
}

} // namespace

SpeechStretches FindSpeechStretches(const std::int16_t* samples, size_t count, int sampleRate,
                                    int minPauseFrames) {
    SpeechStretches result;
    result.frameSamples = std::max(1, sampleRate / 100);
    const std::vector<double> levels = frameLevels(samples, count, result.frameSamples);
    if (levels.empty())
        return result;
    std::vector<double> sorted = levels;
    const size_t tenth = sorted.size() / 10;
    std::nth_element(sorted.begin(), sorted.begin() + tenth, sorted.end());
    const double background = sorted[tenth];
    const double loudest = *std::max_element(levels.begin(), levels.end());
    const double threshold =
        std::max({loudest - kSoundRangeDb, background + kSoundMarginDb, kSilenceFloorDbfs});

    int lastSound = -1;
    result.sound.assign(levels.size(), false);
    for (int frame = 0; frame < static_cast<int>(levels.size()); ++frame) {
        if (levels[frame] < threshold)
            continue;
        result.sound[frame] = true;
        ++result.soundFrames;
        // frame - lastSound - 1 counts the quiet frames in between. With minPauseFrames 5, sound
        // at frames 10 and 14 (a gap of 3) joins into one stretch.
        if (!result.stretches.empty() && frame - lastSound - 1 < minPauseFrames)
            result.stretches.back().last = frame;
        else
            result.stretches.push_back(FrameStretch{frame, frame});
        lastSound = frame;
    }
    // Only the stretches are cleared; sound and soundFrames stay.
    if (result.soundFrames < kMinSpeechFrames)
        result.stretches.clear();
    return result;
}
