// The sound player on SDL's file-writing "disk" driver: what reaches the driver is what
// the image holds; a bad image or a missing device is refused without a crash; opening
// the device leaves SIGTERM and SIGINT to the program.
#include <gtest/gtest.h>

#include <csignal>

#include "DiskAudio.h"
#include "platform/SoundPlayer.h"

namespace {

// Checks the sound player against WAV images built by MonoImage from Ramp samples. Create must
// accept a 16-bit mono image and refuse one that differs in a single header byte, one with no
// samples, or one cut short. On the DiskAudioTest fixture, what the driver writes must begin with
// exactly the image's samples. With the dummy driver, Play must leave SIGTERM and SIGINT at their
// defaults. With an unknown driver, Play must fail with a non-empty DeviceError, and Stop must not
// fail. The later tests quit the SDL audio subsystem before setting SDL_AUDIODRIVER, so the driver
// chosen by an earlier test does not carry over.
TEST(SoundPlayer, RefusesImagesThatAreNotSixteenBitPcmWithSamples) {
    auto good = MonoImage(Ramp(10), 44100);
    SoundPlayer player;
    EXPECT_TRUE(player.Create(good.size(), good.data()));
    EXPECT_TRUE(player.IsOk());
    EXPECT_EQ(player.Samples().size(), 10u);

    // Each case overwrites one byte of a copy of the good image. In the canonical 44-byte WAV
    // header these offsets are the RIFF tag (0), the format code (20), the channel count (22) and
    // the bits per sample (34). Offset 43 is the top byte of the data size, so 0x7f there declares
    // far more data than the image holds.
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
        // The good image is copied for each case, so each bad image differs from the accepted one
        // in exactly one byte.
        auto bad = good;
        bad[c.at] = c.value;
        EXPECT_FALSE(player.Create(bad.size(), bad.data())) << c.what;
        // A refused Create also clears IsOk, even though this player held a good image before it.
        EXPECT_FALSE(player.IsOk()) << c.what;
    }
    auto empty = MonoImage({}, 44100);
    EXPECT_FALSE(player.Create(empty.size(), empty.data()));
    // Only the first 20 bytes of a good image are passed, which ends before the format fields.
    EXPECT_FALSE(player.Create(20, good.data()));
    // After the refused Creates, Play has nothing to play and fails.
    EXPECT_FALSE(player.Play());
}

using SoundPlayerOnDisk = DiskAudioTest;

TEST_F(SoundPlayerOnDisk, SamplesReachTheAudioDriverUnchanged) {
    const auto samples = Ramp(5000);
    const auto image = MonoImage(samples, 44100);
    SoundPlayer player;
    ASSERT_TRUE(player.Create(image.size(), image.data()));
    ASSERT_TRUE(player.Play()) << SoundPlayer::DeviceError();
    SDL_Delay(300); // the driver writes a buffer per millisecond
    SoundPlayer::Stop();

    std::vector<int16_t> written = Written();
    // This is asserted before the resize, which would otherwise pad a short output with zeros and
    // hide the shortfall.
    ASSERT_GE(written.size(), samples.size());
    // The driver may write more than the samples, so only the leading samples.size() values are
    // compared.
    written.resize(samples.size());
    EXPECT_EQ(written, samples);
}

TEST(SoundPlayer, OpeningTheDeviceLeavesTheTerminationSignalsAlone) {
    // Quitting the subsystem lets the SDL_AUDIODRIVER set next take effect when the device is
    // opened again.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The handlers are reset first, so any other handler found afterwards can only have been
    // installed while the device was opening.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    const auto image = MonoImage(Ramp(1000), 16000);
    SoundPlayer player;
    ASSERT_TRUE(player.Create(image.size(), image.data()));
    ASSERT_TRUE(player.Play()) << SoundPlayer::DeviceError();
    for (int signal : {SIGTERM, SIGINT}) {
        struct sigaction action;
        // Passing a null new action only reads the current disposition and changes nothing.
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << signal;
    }
    SoundPlayer::Stop();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(SoundPlayer, NoDeviceIsReportedNotFatal) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const auto image = MonoImage(Ramp(100), 16000);
    SoundPlayer player;
    ASSERT_TRUE(player.Create(image.size(), image.data()));
    EXPECT_FALSE(player.Play());
    // DeviceError is static, so it still holds the reason after the failed Play.
    EXPECT_FALSE(SoundPlayer::DeviceError().empty());
    SoundPlayer::Stop(); // harmless without a device
}

} // namespace
