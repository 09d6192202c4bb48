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
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "PhraseSite.h"
#include "SiteLoadClient.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLearners = 200;
constexpr int kClientTimeoutSeconds = 30;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::unique_ptr<PhraseSite> StartSite() {
    SitePhrase phrase;
    phrase.name = "load";
    phrase.script = "Could you give me a hand with this?";
    phrase.translation = "これを手伝ってもらえますか？";
    phrase.mp3 = ReadFile(SORVANTA_BENCH_MP3);
    auto site = std::make_unique<PhraseSite>(std::vector<SitePhrase>{phrase});
    if (phrase.mp3.empty() || !site->Start())
        return nullptr;
    return site;
}

// Opens the gate for every waiting learner at once.
class StartGate {
public:
    void Wait() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_open.wait(lock, [this] { return m_isOpen; });
    }
    Clock::time_point Open() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_isOpen = true;
        }
        const Clock::time_point now = Clock::now();
        m_open.notify_all();
        return now;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_open;
    bool m_isOpen = false;
};

struct LearnerResult {
    Clock::time_point done;
    int incomplete = 0;
};

void Learner(int port, StartGate& gate, LearnerResult& result) {
    gate.Wait();
    for (const char* path : {"/english/daily/index.html", "/english/daily/phraseload.mp3"})
        if (!GetFromSite(port, path, kClientTimeoutSeconds).complete)
            ++result.incomplete;
    result.done = Clock::now();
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
        StartGate gate;
        std::vector<LearnerResult> results(kLearners);
        std::vector<std::thread> learners;
        for (LearnerResult& result : results)
            learners.emplace_back(Learner, site->Port(), std::ref(gate), std::ref(result));
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // all of them waiting
        const Clock::time_point start = gate.Open();
        for (std::thread& learner : learners)
            learner.join();

        std::vector<double> seconds;
        for (const LearnerResult& result : results) {
            seconds.push_back(std::chrono::duration<double>(result.done - start).count());
            incomplete += result.incomplete;
        }
        std::sort(seconds.begin(), seconds.end());
        state.SetIterationTime(seconds.back());
        slowestSum += seconds.back();
        medianSum += seconds[seconds.size() / 2];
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
