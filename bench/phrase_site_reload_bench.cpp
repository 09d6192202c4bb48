// The phrase site reading its data folder again while a class fetches: a folder of the day's
// phrase (the 80 KB recording) and 12 recordings of nearly 16 MB; 200 learners at the same
// moment fetch the page and the recording, once with the list unchanged (reload = 0) and once
// with the list changed just before they arrive (reload = 1), so that the first request
// starts a read of the whole folder while the others are served.
// Time (manual) is the slowest learner's. Counters: slowest_s, median_s, incomplete, reload_s
// (from the learners' start to the new set in force), rss_growth_MB (resident memory of the
// process after the burst and the read, above its level before).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>

#include "LearnerClass.h"
#include "PhraseSite.h"
#include "SiteLoadClient.h"
#include "core/library/MpegFrame.h"

namespace {

using Clock = LearnerClass::Clock;

constexpr int kLearners = 200;
constexpr int kBigRecordings = 12;
constexpr size_t kBigBytes = (16u << 20) - 4096;
constexpr int kClientTimeoutSeconds = 30;

// An MP3 of about bytes made of the frames of mp3 over and over (whole frames only).
std::string RepeatedFrames(const std::string& mp3, size_t bytes) {
    std::string frames;
    for (size_t at = Id3v2TagLength(mp3), length; (length = Layer3FrameLength(mp3, at)) > 0;
         at += length)
        frames += mp3.substr(at, length);
    std::string out;
    while (!frames.empty() && out.size() + frames.size() <= bytes)
        out += frames;
    return out;
}

// The benchmark's data folder, made once and removed at the end.
class BenchFolder {
public:
    BenchFolder() {
        char name[] = "/tmp/sorvanta-reload-bench-XXXXXX";
        if (mkdtemp(name))
            m_path = name;
    }
    ~BenchFolder() {
        for (const std::string& file : m_files)
            std::remove((m_path + "/" + file).c_str());
        rmdir(m_path.c_str());
    }
    std::string Add(const std::string& file) {
        m_files.push_back(file);
        return m_path + "/" + file;
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::vector<std::string> m_files;
};

const std::string& DataFolder() {
    static BenchFolder bench;
    static const std::string folder = [] {
        if (bench.Path().empty())
            return std::string();
        const std::string path = bench.Path();
        const std::string mp3 = ReadWholeFile(SORVANTA_BENCH_MP3);
        std::ofstream(bench.Add("load.mp3"), std::ios::binary) << mp3;
        std::ofstream list(bench.Add("phrases.tsv"), std::ios::binary);
        list << "load\tCould you give me a hand with this?\tこれを手伝ってもらえますか？\n";
        const std::string big = RepeatedFrames(mp3, kBigBytes);
        for (int i = 1; i <= kBigRecordings; ++i) {
            std::ofstream(bench.Add("big" + std::to_string(i) + ".mp3"), std::ios::binary) << big;
            list << "big" << i << "\tA long one.\t長いもの。\t2000-01-" << (10 + i) << "\n";
        }
        return path;
    }();
    return folder;
}

void BM_ClassDuringReload(benchmark::State& state) {
    const bool reload = state.range(0) != 0;
    const std::string& folder = DataFolder();
    double slowestSum = 0, medianSum = 0, reloadSum = 0, growthMax = 0;
    int incomplete = 0;
    for (auto _ : state) {
        std::mutex mutex;
        std::condition_variable read;
        Clock::time_point readAt{};
        bool wasRead = false;
        std::vector<SiteProblem> problems;
        auto watch = SiteFolderWatch::Open(
            folder,
            [&](const std::string& line) {
                if (line.find("読み直しました") == std::string::npos)
                    return;
                std::lock_guard<std::mutex> lock(mutex);
                readAt = Clock::now();
                wasRead = true;
                read.notify_all();
            },
            problems);
        auto site = watch ? std::make_unique<PhraseSite>(std::move(watch)) : nullptr;
        if (!site || !site->Start()) {
            state.SkipWithError("the data folder has problems or the site cannot listen");
            return;
        }
        const long before = ResidentKilobytes();
        LearnerClass learners(site->Port(), kLearners, kClientTimeoutSeconds);
        if (reload) // a changed size: the first request finds it
            std::ofstream(folder + "/phrases.tsv", std::ios::app) << "\n";
        const Clock::time_point start = learners.Start();
        const ClassTimes times = learners.Finish();
        if (reload) {
            std::unique_lock<std::mutex> lock(mutex);
            read.wait(lock, [&] { return wasRead; });
            reloadSum += std::chrono::duration<double>(readAt - start).count();
        }
        incomplete += times.incomplete;
        state.SetIterationTime(times.slowest);
        slowestSum += times.slowest;
        medianSum += times.median;
        growthMax = std::max(growthMax, (ResidentKilobytes() - before) / 1024.0);
        site->Stop();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["slowest_s"] = slowestSum / n;
    state.counters["median_s"] = medianSum / n;
    state.counters["reload_s"] = reloadSum / n;
    state.counters["incomplete"] = incomplete;
    state.counters["rss_growth_MB"] = growthMax;
}
BENCHMARK(BM_ClassDuringReload)
    ->ArgName("reload")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
