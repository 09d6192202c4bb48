// A whole analysis run (every frame: windowed spectrum and wideband spectrum) on a 10 s,
// 44,100 Hz speech recording (853 frames of 4096), by the program's path and by the plain
// formulation, in the same process on the same work memory. The ratio of the two times is
// the speed-up, which Speedup measures with the two interleaved; the slice and the map
// finishing are outside the timed loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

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
            ApplyLoadDefaults(r->wave, r->work) != kLoadDone) {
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
        AnalyzeAllFramesWith(r.work, r.wave.m_noiseParameter, analyzeFrame);
        benchmark::DoNotOptimize(r.work.m_widePowerMap[0]);
    }
    state.counters["frames"] = r.work.m_repeatTimes;
}

struct Times {
    double wallMs = 0;
    double cpuMs = 0; // of this thread
};

double cpuMsNow() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

Times timeRun(Recording& r, RunFrameFunction analyzeFrame) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = cpuMsNow();
    AnalyzeAllFramesWith(r.work, r.wave.m_noiseParameter, analyzeFrame);
    benchmark::DoNotOptimize(r.work.m_widePowerMap[0]);
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
                .count(),
            cpuMsNow() - cpuStart};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The ratio itself, robust on a shared machine: every iteration runs the program's path for
// as long as one plain run takes (their mean against it), then the plain formulation once,
// so that both meet the same load. Counters are medians over the iterations.
void Speedup(benchmark::State& state) {
    Recording& r = recording();
    std::vector<double> wallRatios, cpuRatios, programMs, plainMs;
    for (auto _ : state) {
        Times program;
        int runs = 0;
        double plainSoFar = plainMs.empty() ? 1000.0 : plainMs.back();
        while (program.wallMs < plainSoFar || runs < 5) {
            Times one = timeRun(r, AnalyzeRunFrame);
            program.wallMs += one.wallMs;
            program.cpuMs += one.cpuMs;
            ++runs;
        }
        Times plain = timeRun(r, ReferenceRunFrame);
        wallRatios.push_back(plain.wallMs * runs / program.wallMs);
        cpuRatios.push_back(plain.cpuMs * runs / program.cpuMs);
        programMs.push_back(program.wallMs / runs);
        plainMs.push_back(plain.wallMs);
        state.SetIterationTime((program.wallMs + plain.wallMs) / 1000.0);
    }
    state.counters["program_ms"] = median(programMs);
    state.counters["plain_ms"] = median(plainMs);
    state.counters["speedup"] = median(wallRatios);
    state.counters["cpu_speedup"] = median(cpuRatios);
}

} // namespace

BENCHMARK_CAPTURE(runWhole, ProgramPath, AnalyzeRunFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runWhole, PlainFormulation, ReferenceRunFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(Speedup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
