// The sound player on SDL's file-writing "disk" driver: what reaches the driver is what
// the image holds; a bad image or a missing device is refused without a crash; opening
// the device leaves SIGTERM and SIGINT to the program.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/SoundPlayer.h"

namespace {

std::vector<unsigned char> MonoImage(const std::vector<int16_t>& samples, uint32_t rate) {
    std::vector<unsigned char> image(44 + 2 * samples.size());
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            image[at + i] = (v >> (8 * i)) & 0xff;
    };
    auto put16 = [&](size_t at, uint16_t v) {
        image[at] = v & 0xff;
        image[at + 1] = v >> 8;
    };
    std::memcpy(&image[0], "RIFF", 4);
    put32(4, uint32_t(36 + 2 * samples.size()));
    std::memcpy(&image[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, rate);
    put32(28, rate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&image[36], "data", 4);
    put32(40, uint32_t(2 * samples.size()));
    for (size_t i = 0; i < samples.size(); ++i)
        put16(44 + 2 * i, uint16_t(samples[i]));
    return image;
}

std::vector<int16_t> Ramp(int n) {
    std::vector<int16_t> samples(n);
    for (int i = 0; i < n; ++i)
        samples[i] = int16_t((i * 37) % 20000 - 10000 + 1); // never 0: silence is 0
    return samples;
}

TEST(SoundPlayer, RefusesImagesThatAreNotSixteenBitPcmWithSamples) {
    auto good = MonoImage(Ramp(10), 44100);
    SoundPlayer player;
    EXPECT_TRUE(player.Create(good.size(), good.data()));
    EXPECT_TRUE(player.IsOk());
    EXPECT_EQ(player.Samples().size(), 10u);

    struct Case {
        const char* what;
        size_t at;
        unsigned char value;
    } cases[] = {{"not RIFF", 0, 'X'},
                 {"not PCM", 20, 3},
                 {"8 bits", 34, 8},
                 {"no channels", 22, 0},
                 {"data larger than the image", 43, 0x7f}};
    for (const Case& c : cases) {
        auto bad = good;
        bad[c.at] = c.value;
        EXPECT_FALSE(player.Create(bad.size(), bad.data())) << c.what;
        EXPECT_FALSE(player.IsOk()) << c.what;
    }
    auto empty = MonoImage({}, 44100);
    EXPECT_FALSE(player.Create(empty.size(), empty.data()));
    EXPECT_FALSE(player.Create(20, good.data()));
    EXPECT_FALSE(player.Play());
}

TEST(SoundPlayer, SamplesReachTheAudioDriverUnchanged) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("sorvanta_sdl_disk_" + std::to_string(getpid()) + ".raw");
    std::filesystem::remove(file);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);

    const auto samples = Ramp(5000);
    const auto image = MonoImage(samples, 44100);
    SoundPlayer player;
    ASSERT_TRUE(player.Create(image.size(), image.data()));
    ASSERT_TRUE(player.Play()) << SoundPlayer::DeviceError();
    SDL_Delay(300); // the driver writes a buffer per millisecond
    SoundPlayer::Stop();

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // The driver writes silence for the moment the device is open but not yet started; the
    // ramp holds no 0, so the sound starts at the first non-zero sample.
    std::vector<int16_t> all(bytes.size() / 2);
    std::memcpy(all.data(), bytes.data(), all.size() * 2);
    const auto start = std::find_if(all.begin(), all.end(), [](int16_t v) { return v != 0; });
    ASSERT_GE(all.end() - start, std::ptrdiff_t(samples.size()));
    const std::vector<int16_t> written(start, start + samples.size());
    EXPECT_EQ(written, samples);
    std::filesystem::remove(file);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(SoundPlayer, OpeningTheDeviceLeavesTheTerminationSignalsAlone) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    const auto image = MonoImage(Ramp(1000), 16000);
    SoundPlayer player;
    ASSERT_TRUE(player.Create(image.size(), image.data()));
    ASSERT_TRUE(player.Play()) << SoundPlayer::DeviceError();
    for (int signal : {SIGTERM, SIGINT}) {
        struct sigaction action;
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << signal;
    }
    SoundPlayer::Stop();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(SoundPlayer, NoDeviceIsReportedNotFatal) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const auto image = MonoImage(Ramp(100), 16000);
    SoundPlayer player;
    ASSERT_TRUE(player.Create(image.size(), image.data()));
    EXPECT_FALSE(player.Play());
    EXPECT_FALSE(SoundPlayer::DeviceError().empty());
    SoundPlayer::Stop(); // harmless without a device
}

} // namespace
