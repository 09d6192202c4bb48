// SDL's file-writing "disk" audio driver for the sound tests: each test gets a file of its
// own, written a device buffer (512 frames) about every millisecond, much faster than the
// sound would play.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/wave/PlayImage.h"

class DiskAudioTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        m_file = std::filesystem::temp_directory_path() /
                 ("sorvanta_disk_" + std::string(test->test_suite_name()) + "_" +
                  std::string(test->name()) + ".raw");
        std::filesystem::remove(m_file);
        SDL_QuitSubSystem(SDL_INIT_AUDIO); // the driver is chosen when audio starts
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
    }
    void TearDown() override {
        std::filesystem::remove(m_file);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // The 16-bit samples the driver has written from the first sound on (read after the
    // device has been closed). While the device is open but not yet started the driver
    // writes silence, as much as the machine's load lets it: that lead is left out.
    std::vector<int16_t> Written() const {
        std::ifstream in(m_file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        const auto sound =
            std::find_if(samples.begin(), samples.end(), [](int16_t v) { return v != 0; });
        samples.erase(samples.begin(), sound);
        return samples;
    }
    std::filesystem::path m_file;
};

// A mono 16-bit PCM RIFF/WAVE image of the samples, as the program builds for playing.
inline std::vector<unsigned char> MonoImage(const std::vector<int16_t>& samples, uint32_t rate) {
    std::vector<unsigned char> image;
    WritePlayImage(image, samples.data(), int(samples.size()), int(rate), 16);
    return image;
}

// A sawtooth that is never 0, so that silence (0) stands out.
inline std::vector<int16_t> Ramp(int n) {
    std::vector<int16_t> samples(n);
    for (int i = 0; i < n; ++i)
        samples[i] = int16_t((i * 37) % 20000 - 10000 + 1);
    return samples;
}
