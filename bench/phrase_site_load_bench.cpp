// The phrase site under a class's load, on 127.0.0.1: 200 learners at the same moment, each
// fetching the page and then the 80 KB recording, alone (stalled = 0) and behind 50
// connections that sent half a request and wait (stalled = 50).
// Time (manual) is the slowest learner's, from the common start to its recording's last byte.
// Counters: slowest_s and median_s, incomplete (answers that were not a whole 200 response),
// peak_rss_growth_MB (peak resident memory of the process, site and learners, above its level
// before the burst).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "LearnerClass.h"
#include "PhraseSite.h"
#include "SiteLoadClient.h"

namespace {

constexpr int kLearners = 200;
constexpr int kClientTimeoutSeconds = 30;

std::unique_ptr<PhraseSite> StartSite() {
    SitePhrase phrase;
    phrase.name = "load";
    phrase.script = "Could you give me a hand with this?";
    phrase.translation = "これを手伝ってもらえますか？";
    phrase.mp3 = ReadWholeFile(SORVANTA_BENCH_MP3);
    auto site = std::make_unique<PhraseSite>(std::vector<SitePhrase>{phrase});
    if (phrase.mp3.empty() || !site->Start())
        return nullptr;
    return site;
}

void BM_ClassArrives(benchmark::State& state) {
    const int stalledCount = static_cast<int>(state.range(0));
    double slowestSum = 0, medianSum = 0, growthMax = 0;
    int incomplete = 0;
    for (auto _ : state) {
        std::unique_ptr<PhraseSite> site = StartSite();
        if (!site) {
            state.SkipWithError("the phrase site cannot start or the recording is missing");
            return;
        }
        std::vector<std::unique_ptr<StalledConnection>> stalled;
        for (int i = 0; i < stalledCount; ++i)
            stalled.push_back(std::make_unique<StalledConnection>(site->Port()));
        std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the site takes them in

        ResetPeakMemory();
        const long before = ResidentKilobytes();
        LearnerClass learners(site->Port(), kLearners, kClientTimeoutSeconds);
        learners.Start();
        const ClassTimes times = learners.Finish();
        incomplete += times.incomplete;
        state.SetIterationTime(times.slowest);
        slowestSum += times.slowest;
        medianSum += times.median;
        growthMax = std::max(growthMax, (PeakResidentKilobytes() - before) / 1024.0);
        stalled.clear();
        site->Stop();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["slowest_s"] = slowestSum / n;
    state.counters["median_s"] = medianSum / n;
    state.counters["incomplete"] = incomplete;
    state.counters["peak_rss_growth_MB"] = growthMax;
}
BENCHMARK(BM_ClassArrives)
    ->ArgName("stalled")
    ->Arg(0)
    ->Arg(50)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
