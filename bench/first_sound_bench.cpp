// Time to first sound: from the play command on a 10 s, 44,100 Hz speech phrase to the first
// device buffer handed to the audio driver, at each speed of the practice menu. The command's
// work is timed as the program does it: the play image built from the samples, the player's
// copy, the device opened (SDL's disk driver writing to /dev/null, so no sound card is
// needed) and the first buffer stretched. A second benchmark times the stretching of the
// first buffer alone, and a third the whole phrase stretched at once, which the program never
// waits for.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "core/wave/PlayImage.h"
#include "platform/SoundPlayer.h"
#include "platform/TimeStretcher.h"

namespace {

constexpr int kRate = 44100;
constexpr int kDeviceBuffer = 512; // frames, as the player asks the device for

using Clock = std::chrono::steady_clock;

// The phrase's samples: the canonical 44-byte header of sox's output, then 16-bit mono.
const std::vector<int16_t>& Phrase() {
    static const std::vector<int16_t> samples = [] {
        std::ifstream in(SORVANTA_BENCH_RECORDING, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        if (bytes.size() <= 44) {
            std::fprintf(stderr, "cannot read %s\n", SORVANTA_BENCH_RECORDING);
            std::abort();
        }
        std::vector<int16_t> s((bytes.size() - 44) / 2);
        std::memcpy(s.data(), bytes.data() + 44, s.size() * 2);
        return s;
    }();
    return samples;
}

void FirstSound(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    const int speed = int(state.range(0));
    const std::vector<int16_t>& phrase = Phrase();
    std::vector<unsigned char> image;
    for (auto _ : state) {
        SoundPlayer player;
        const Clock::time_point command = Clock::now();
        WritePlayImage(image, phrase.data(), int(phrase.size()), kRate, 16);
        player.Create(image.size(), image.data());
        player.SetSpeed(speed);
        if (!player.Play()) {
            state.SkipWithError(SoundPlayer::DeviceError().c_str());
            break;
        }
        while (player.ConsumedFrames() == 0)
            std::this_thread::yield();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - command).count());
        SoundPlayer::Stop();
    }
}

void FirstBufferStretched(benchmark::State& state) {
    const int speed = int(state.range(0));
    const std::vector<int16_t>& phrase = Phrase();
    std::vector<int16_t> out(kDeviceBuffer);
    TimeStretcher stretcher;
    for (auto _ : state) {
        stretcher.Start(phrase.data(), int(phrase.size()), 1, kRate, speed);
        stretcher.Read(out.data(), kDeviceBuffer);
        benchmark::DoNotOptimize(out.data());
    }
}

void WholePhraseStretched(benchmark::State& state) {
    const int speed = int(state.range(0));
    const std::vector<int16_t>& phrase = Phrase();
    const int frames = int(int64_t(phrase.size()) * 100 / speed);
    std::vector<int16_t> out(frames);
    TimeStretcher stretcher;
    for (auto _ : state) {
        stretcher.Start(phrase.data(), int(phrase.size()), 1, kRate, speed);
        for (int at = 0; at < frames; at += kDeviceBuffer)
            stretcher.Read(out.data() + at, std::min(kDeviceBuffer, frames - at));
        benchmark::DoNotOptimize(out.data());
    }
}

void Speeds(benchmark::internal::Benchmark* b) {
    for (int speed : {100, 90, 75, 60, 50})
        b->Arg(speed);
    b->ArgName("speed");
}

} // namespace

BENCHMARK(FirstSound)->Apply(Speeds)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FirstBufferStretched)->Apply(Speeds)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholePhraseStretched)->Apply(Speeds)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
