// The shadowing comparison after a learner's recording has been analysed, on the tracks of a
// 10 s, 44,100 Hz speech recording (853 frames): the frame-grid pitch of the recording, and
// the comparison proper (voice detection, the cepstra and the alignment of two spans of about
// 850 frames each under every warp tried and backwards, the scores and the curves). The learner is
// the same speech four semitones higher with its timing wobbling by up to 15 frames (170 ms) either
// way, as long as the model. Also the worker's whole part after a 5 s recording: its analysis and
// the comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/FrameAnalysis.h"
#include "core/analysis/LevelMaps.h"
#include "core/analysis/LoadDefaults.h"
#include "core/analysis/MathConstants.h"
#include "core/analysis/Tracks.h"
#include "core/shadowing/ShadowComparison.h"
#include "core/shadowing/ShadowPitch.h"
#include "core/shadowing/ShadowSession.h"
#include "core/wave/CWavPara.h"

namespace {

struct Analysed {
    CWavPara wave;
    CWorkMemory work;
    ShadowTrack model;
    ShadowTrack learner;
    double frameSeconds = 0.0;
};

Analysed& analysed() {
    static Analysed* done = [] {
        auto* a = new Analysed;
        if (a->wave.read(SORVANTA_BENCH_RECORDING) != 0 ||
            ApplyLoadDefaults(a->wave, a->work) != kLoadDone) {
            std::fprintf(stderr, "cannot load %s\n", SORVANTA_BENCH_RECORDING);
            std::abort();
        }
        AnalyzeAllFrames(a->work, a->wave.m_noiseParameter);
        finishMaps(a->work);
        computeTracks(a->work, a->wave.m_sampleFreq);
        a->model = ShadowTrackOf(a->work, a->wave.m_sampleFreq);
        a->frameSeconds = static_cast<double>(a->work.m_interval) / a->wave.m_sampleFreq;
        int frames = a->model.frames();
        for (int i = 0; i < frames; ++i) {
            double wobble = 15.0 * std::sin(2.0 * kPi * 3.0 * i / frames);
            int from = std::clamp(static_cast<int>(std::lround(i + wobble)), 0, frames - 1);
            a->learner.levelDb.push_back(a->model.levelDb[from]);
            a->learner.pitchHz.push_back(a->model.pitchHz[from] * std::pow(2.0, 4.0 / 12.0));
            a->learner.spectra.insert(a->learner.spectra.end(), a->model.spectrum(from),
                                      a->model.spectrum(from) + kShadowSpectrumBins);
        }
        return a;
    }();
    return *done;
}

void framePitch(benchmark::State& state) {
    Analysed& a = analysed();
    PitchFrames grid{a.work.m_repeatTimes, a.work.m_interval, a.work.m_ssftSize};
    for (auto _ : state) {
        std::vector<double> pitch =
            EstimateShadowPitch(a.work.m_span, a.work.m_excutionSize, a.wave.m_sampleFreq, grid);
        benchmark::DoNotOptimize(pitch.data());
    }
    state.counters["frames"] = grid.count;
}

void alignAndScore(benchmark::State& state) {
    Analysed& a = analysed();
    ShadowComparison c;
    for (auto _ : state) {
        c = CompareShadowing(a.model, a.learner, a.frameSeconds);
        benchmark::DoNotOptimize(c.scores.overall);
    }
    state.counters["model_span"] = c.model.length();
    state.counters["learner_span"] = c.learner.length();
    state.counters["overall"] = c.scores.overall;
}

// The worker's part of a shadowing after a 5 s recording: reading it with the model's load
// defaults, its tracks (pitch, level, spectra), the comparison with the 10 s model.
void recordingToScore(benchmark::State& state) {
    Analysed& a = analysed();
    const int fiveSeconds = 5 * a.wave.m_sampleFreq;
    ShadowComparison c;
    for (auto _ : state) {
        LearnerAnalysis learner = AnalyseRecordingFile(SORVANTA_BENCH_RECORDING, fiveSeconds);
        c = CompareShadowing(a.model, learner.track, a.frameSeconds);
        benchmark::DoNotOptimize(c.scores.overall);
    }
    state.counters["overall"] = c.scores.overall;
}

} // namespace

BENCHMARK(recordingToScore)->Unit(benchmark::kMillisecond);
BENCHMARK(framePitch)->Unit(benchmark::kMillisecond);
BENCHMARK(alignAndScore)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
