// A whole analysis run (every frame: windowed spectrum and wideband spectrum) on a 10 s,
// 44,100 Hz speech recording (853 frames of 4096), by the program's path and by the plain
// formulation, in the same process on the same work memory. The ratio of the two times is
// the speed-up; the slice and the map finishing are outside the timed loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/FrameAnalysis.h"
#include "core/analysis/LoadDefaults.h"
#include "core/analysis/WidebandReference.h"
#include "core/wave/CWavPara.h"

namespace {

struct Recording {
    CWavPara wave;
    CWorkMemory work;
};

Recording& recording() {
    static Recording* loaded = [] {
        auto* r = new Recording;
        if (r->wave.read(SORVANTA_BENCH_RECORDING) != 0 ||
            applyLoadDefaults(r->wave, r->work) != kLoadDone) {
            std::fprintf(stderr, "cannot load %s\n", SORVANTA_BENCH_RECORDING);
            std::abort();
        }
        return r;
    }();
    return *loaded;
}

// One whole run per iteration through `analyzeFrame`.
void runWhole(benchmark::State& state, RunFrameFunction analyzeFrame) {
    Recording& r = recording();
    for (auto _ : state) {
        analyzeAllFramesWith(r.work, r.wave.m_noiseParameter, analyzeFrame);
        benchmark::DoNotOptimize(r.work.m_widePowerMap[0]);
    }
    state.counters["frames"] = r.work.m_repeatTimes;
}

} // namespace

BENCHMARK_CAPTURE(runWhole, ProgramPath, analyzeRunFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runWhole, PlainFormulation, referenceRunFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_MAIN();
