// The whole program on a long recording with its transcript, as a learner opens it: the
// built program started (under the X server of DISPLAY: run the benchmark under xvfb-run) on
// WAV recordings of 20, 60 and 120 minutes and on MP3s (64 kbit/s, decoded by the program's
// lame first) of 20 and 60 minutes, timed to its first sentence analysed, then to the
// transcript aligned to the whole recording; the process's peak resident memory (VmHWM) is
// read from /proc when both are done. Sound goes to SDL's disk driver writing to /dev/null.
// Counters: first_sentence_s, aligned_s (both from the start), peak_rss_MB, rss_MB.
#include <benchmark/benchmark.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "LongRecordingFixture.h"
#include "SpawnedProgram.h"

namespace {

constexpr int kFirstSentenceMs = 120000;
constexpr int kAlignedMs = 900000;

// "VmHWM:" or "VmRSS:" of a process in MB; -1 when it cannot be read.
double statusMb(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, field.size(), field) == 0)
            return std::atof(line.c_str() + field.size()) / 1024.0;
    return -1.0;
}

// A program folder of its own (the built program, its tools and the marker that keeps its data
// beside it), so that the benchmark leaves the build's folder alone.
std::string programFolder() {
    const std::string folder =
        std::filesystem::temp_directory_path().string() + "/sorvanta_memory_bench";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(SORVANTA_BIN_DIR "/sorvanta", folder + "/sorvanta",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder + "/portable");
    for (const char* tool : {"lame", "nkf"}) { // run from the program's folder, as in the build
        std::filesystem::remove(folder + "/" + tool);
        std::filesystem::create_symlink(std::string("/usr/bin/") + tool, folder + "/" + tool);
    }
    std::filesystem::remove(folder + "/history.tsv");
    return folder;
}

void wholeProgramOnALongRecording(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run the benchmark under xvfb-run");
        return;
    }
    std::vector<std::string> transcript;
    const int minutes = int(state.range(0));
    const std::string recording =
        state.range(1) ? LongMp3Recording(minutes, transcript) : LongRecording(minutes, transcript);
    if (recording.empty()) {
        state.SkipWithError("sox or lame could not make the recording");
        return;
    }
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    const std::string folder = programFolder();
    double first = 0, aligned = 0, peak = 0, resident = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto since = [&start] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        SpawnedProgram program(folder + "/sorvanta", false, {recording});
        if (!program.WaitForLine("文 1 / ", kFirstSentenceMs) ||
            !program.WaitForLine("時間-周波数表示処理を終了しました。", kFirstSentenceMs)) {
            state.SkipWithError(("no first sentence:\n" + program.Output()).c_str());
            return;
        }
        first = since();
        if (!program.WaitForLine("文の区切りを音声に合わせました", kAlignedMs)) {
            state.SkipWithError(("the transcript was not aligned:\n" + program.Output()).c_str());
            return;
        }
        aligned = since();
        peak = statusMb(program.Pid(), "VmHWM:");
        resident = statusMb(program.Pid(), "VmRSS:");
        program.Signal(SIGTERM);
        int status = 0;
        program.WaitForExit(30000, status);
        state.SetIterationTime(first);
    }
    state.counters["first_sentence_s"] = first;
    state.counters["aligned_s"] = aligned;
    state.counters["peak_rss_MB"] = peak;
    state.counters["rss_MB"] = resident;
}

} // namespace

BENCHMARK(wholeProgramOnALongRecording)
    ->ArgNames({"minutes", "mp3"})
    ->Args({20, 0})
    ->Args({60, 0})
    ->Args({120, 0})
    ->Args({20, 1})
    ->Args({60, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
