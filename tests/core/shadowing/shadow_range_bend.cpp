// Prints the arguments of sox's bend effect that multiply a recording's intonation by a
// factor: from frame to frame, the pitch moves (factor - 1) times as far again as it does, so
// that the contour in semitones around its median comes out factor times as wide. Frames
// without a pitch take the pitch interpolated between their neighbours. Builds the test set's
// doubled range. Usage: shadow_range_bend WAV FACTOR
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/analysis/LoadDefaults.h"
#include "core/shadowing/ShadowFeatures.h"
#include "core/shadowing/ShadowSession.h"
#include "core/shadowing/VoiceActivity.h"

namespace {

// Gaps filled by straight lines between the pitches around them, held at both ends.
std::vector<double> filled(const std::vector<double>& semitones, int first, int last) {
    std::vector<double> out(semitones.begin() + first, semitones.begin() + last + 1);
    int previous = -1;
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        if (!HasPitch(out[i])) {
            continue;
        }
        for (int k = previous + 1; k < i; ++k) {
            out[k] = previous < 0 ? out[i]
                                  : out[previous] + (out[i] - out[previous]) * (k - previous) /
                                                        static_cast<double>(i - previous);
        }
        previous = i;
    }
    for (int k = previous + 1; k < static_cast<int>(out.size()); ++k) {
        out[k] = previous < 0 ? 0.0 : out[previous];
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: shadow_range_bend WAV FACTOR\n");
        return 2;
    }
    const double factor = std::atof(argv[2]);
    LearnerAnalysis analysis = AnalyseRecordingFile(argv[1], 60 * 48000);
    if (!analysis.ok) {
        std::fprintf(stderr, "%s: %s\n", argv[1], analysis.error.c_str());
        return 1;
    }
    const ShadowTrack& track = analysis.track;
    VoiceSpan span = FindVoice(track.pitchHz, track.levelDb, 1);
    if (!span.present) {
        std::fprintf(stderr, "%s: no voice\n", argv[1]);
        return 1;
    }
    double median =
        MedianVoicedPitch(track.pitchHz, track.levelDb, span.thresholdDb, span.first, span.last);
    std::vector<double> contour =
        filled(SemitonesAround(track.pitchHz, track.levelDb, span.thresholdDb, median), span.first,
               span.last);
    // Frame f is centred on sample f * I + N / 2.
    const double step = analysis.frameSeconds;
    const double rate = kFrameInterval / step;
    const double start =
        span.first * step + FrameLengthForRate(std::lround(rate)) / 2 / rate - step;
    // sox refuses a bend of no cents: a step too small to bend waits, added to the next delay.
    std::printf("-f 50");
    double delay = start;
    for (size_t i = 0; i < contour.size(); ++i) {
        const double from = i == 0 ? 0.0 : contour[i - 1];
        const double cents = (factor - 1.0) * (contour[i] - from) * 100.0;
        if (std::fabs(cents) < 0.5) {
            delay += step;
            continue;
        }
        std::printf(" %.4f,%.1f,%.4f", delay, cents, step);
        delay = 0.0;
    }
    std::printf("\n");
    return 0;
}
