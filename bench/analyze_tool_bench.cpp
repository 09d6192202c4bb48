// sorvanta-analyze as a whole process on the 10 s, 44,100 Hz speech recording, against its
// --reference mode (the plain formulation of the frames, the slice and the level maps) in the
// same run: wall-clock and CPU time and peak memory of each child process. The processes
// alternate, so that a busy machine slows both alike; the speed-ups are ratios of medians.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct ProcessRun {
    bool ok = false;
    double wallMs = 0;
    double cpuMs = 0;  // user + system
    double peakMb = 0; // maximum resident set
};

double msOf(const timeval& t) {
    return t.tv_sec * 1000.0 + t.tv_usec / 1000.0;
}

// Runs the tool with its output going to outputDir; nothing on the terminal.
ProcessRun runTool(bool reference, const std::string& outputDir) {
    std::vector<std::string> args = {SORVANTA_BIN_DIR "/sorvanta-analyze"};
    if (reference)
        args.push_back("--reference");
    args.push_back(SORVANTA_BENCH_RECORDING);
    args.push_back(outputDir);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return run;
    run.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.cpuMs = msOf(usage.ru_utime) + msOf(usage.ru_stime);
    run.peakMb = usage.ru_maxrss / 1024.0;
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Every iteration: the program's path three times, then the plain formulation once.
void WholeProcess(benchmark::State& state) {
    const std::string dir = std::filesystem::temp_directory_path() / "sorvanta_analyze_bench";
    std::vector<double> wall, cpu, plainWall, plainCpu;
    double peak = 0;
    double plainPeak = 0;
    for (auto _ : state) {
        double iterationMs = 0;
        for (int i = 0; i < 3; ++i) {
            const ProcessRun run = runTool(false, dir + "/program");
            if (!run.ok) {
                state.SkipWithError("sorvanta-analyze failed");
                return;
            }
            wall.push_back(run.wallMs);
            cpu.push_back(run.cpuMs);
            iterationMs += run.wallMs / 3;
            peak = std::max(peak, run.peakMb);
        }
        const ProcessRun plain = runTool(true, dir + "/reference");
        if (!plain.ok) {
            state.SkipWithError("sorvanta-analyze --reference failed");
            return;
        }
        plainWall.push_back(plain.wallMs);
        plainCpu.push_back(plain.cpuMs);
        plainPeak = std::max(plainPeak, plain.peakMb);
        state.SetIterationTime(iterationMs / 1000.0);
    }
    std::filesystem::remove_all(dir);
    state.counters["program_ms"] = median(wall);
    state.counters["reference_ms"] = median(plainWall);
    state.counters["speedup"] = median(plainWall) / median(wall);
    state.counters["program_cpu_ms"] = median(cpu);
    state.counters["reference_cpu_ms"] = median(plainCpu);
    state.counters["cpu_speedup"] = median(plainCpu) / median(cpu);
    state.counters["program_peak_mb"] = peak;
    state.counters["reference_peak_mb"] = plainPeak;
}

} // namespace

BENCHMARK(WholeProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
