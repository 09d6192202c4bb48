// Slower playback and the loop on SDL's disk driver: what reaches the driver is the tone
// stretched to the speed with its pitch kept, the looped range with its gaps, and the
// position follows the frames the device took, or the clock without a device.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include "DiskAudio.h"
#include "platform/SoundPlayer.h"

namespace {

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), {});
}

// Waits (up to 10 s) until the condition holds; the disk driver runs about ten times faster
// than the sound would play.
template <class Condition> bool WaitFor(Condition condition) {
    for (int waited = 0; waited < 10000; waited += 2) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

// Samples up to the last one that is not silence.
size_t SoundLength(const std::vector<int16_t>& samples) {
    size_t end = samples.size();
    while (end > 0 && samples[end - 1] == 0)
        --end;
    return end;
}

// Frequency by rising zero crossings over samples [from, to).
double ToneFrequency(const std::vector<int16_t>& samples, size_t from, size_t to, int rate) {
    size_t first = 0, last = 0, crossings = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (crossings == 0)
                first = i;
            last = i;
            ++crossings;
        }
    }
    return crossings < 2 ? 0.0 : double(crossings - 1) * rate / double(last - first);
}

// The runs of sound between gaps of at least `minGap` silent samples, as their lengths.
std::vector<size_t> SoundRuns(const std::vector<int16_t>& samples, size_t minGap) {
    std::vector<size_t> runs;
    size_t runStart = 0, zeros = 0;
    bool inRun = false;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] != 0) {
            if (!inRun)
                runStart = i;
            inRun = true;
            zeros = 0;
        } else if (inRun && ++zeros >= minGap) {
            runs.push_back(i + 1 - zeros - runStart);
            inRun = false;
        }
    }
    return runs; // a run cut off by the stop is left out
}

using PracticePlayback = DiskAudioTest;

TEST_F(PracticePlayback, SlowerSpeedsLengthenTheSoundAndKeepItsPitch) {
    const auto image = ReadFile(SORVANTA_TEST_DATA "/tone_440.wav");
    SoundPlayer player;
    ASSERT_TRUE(player.Create(image.size(), image.data()));
    const int rate = player.SampleRate();
    const size_t n = player.Samples().size();
    ASSERT_EQ(rate, 44100);

    for (int speed : {100, 90, 75, 60, 50}) {
        SCOPED_TRACE(testing::Message() << speed << "%");
        std::filesystem::remove(m_file);
        player.SetSpeed(speed);
        ASSERT_TRUE(player.Play()) << SoundPlayer::DeviceError();
        ASSERT_TRUE(WaitFor([&] { return player.Position().ended; }));
        const int64_t consumed = player.ConsumedFrames();
        SoundPlayer::Stop();

        const std::vector<int16_t> written = Written();
        ASSERT_GE(written.size() + 1, size_t(consumed)); // the tone's first sample is 0
        const double expected = double(n) * 100 / speed;
        EXPECT_NEAR(double(SoundLength(written)), expected, expected * 0.02);
        // The middle of the sound, away from the ends where the stretching starts and stops.
        const size_t length = SoundLength(written);
        const double frequency = ToneFrequency(written, length / 10, length * 9 / 10, rate);
        EXPECT_NEAR(frequency, 440.0, 440.0 * 0.03);
    }
}

// A short closing tone (0.2 s) is heard whole at every speed: the stretcher's last output,
// which it keeps back for overlapping until the input has ended, reaches the driver too.
TEST_F(PracticePlayback, AShortClosingToneLastsItsStretchedLength) {
    const int rate = 44100;
    std::vector<int16_t> tone(size_t(rate) / 5);
    for (size_t i = 0; i < tone.size(); ++i) // never 0, so that silence stands out
        tone[i] = int16_t(std::lround(12000 * std::sin(2 * M_PI * 440 * double(i) / rate))) | 1;
    const auto image = MonoImage(tone, rate);
    SoundPlayer player;
    ASSERT_TRUE(player.Create(image.size(), image.data()));
    for (int speed : {100, 90, 75, 60, 50}) {
        SCOPED_TRACE(testing::Message() << speed << "%");
        std::filesystem::remove(m_file);
        player.SetSpeed(speed);
        ASSERT_TRUE(player.Play()) << SoundPlayer::DeviceError();
        ASSERT_TRUE(WaitFor([&] { return player.Position().ended; }));
        SoundPlayer::Stop();

        const double seconds = double(SoundLength(Written())) / rate;
        EXPECT_NEAR(seconds, 0.2 * 100 / speed, 0.010);
    }
}

TEST_F(PracticePlayback, AtNormalSpeedTheSamplesAreUnchanged) {
    const auto samples = Ramp(3000);
    const auto image = MonoImage(samples, 44100);
    SoundPlayer player;
    ASSERT_TRUE(player.Create(image.size(), image.data()));
    player.SetSpeed(50);
    player.SetSpeed(100);
    ASSERT_TRUE(player.Play());
    ASSERT_TRUE(WaitFor([&] { return player.Position().ended; }));
    SoundPlayer::Stop();
    std::vector<int16_t> written = Written();
    ASSERT_GE(written.size(), samples.size());
    EXPECT_EQ(SoundLength(written), samples.size());
    written.resize(samples.size());
    EXPECT_EQ(written, samples);
}

TEST_F(PracticePlayback, ALoopedRangeReachesTheDriverAgainAfterEachGap) {
    const int rate = 10000; // a gap of 3000 samples
    const auto samples = Ramp(2000);
    const auto image = MonoImage(samples, rate);
    SoundPlayer player;
    ASSERT_TRUE(player.Create(image.size(), image.data()));
    player.SetLoop(true);
    ASSERT_TRUE(player.Play());
    const int period = 2000 + 3000;
    ASSERT_TRUE(WaitFor([&] { return player.ConsumedFrames() >= 3 * period + 1024; }));
    EXPECT_FALSE(player.Position().ended);
    SoundPlayer::Stop();

    const std::vector<int16_t> written = Written();
    ASSERT_GE(written.size(), size_t(3 * period));
    for (int repetition = 0; repetition < 3; ++repetition) {
        SCOPED_TRACE(repetition);
        const auto begin = written.begin() + repetition * period;
        EXPECT_TRUE(std::equal(samples.begin(), samples.end(), begin));
        EXPECT_TRUE(std::all_of(begin + 2000, begin + period, [](int16_t s) { return s == 0; }));
    }
    EXPECT_TRUE(std::equal(samples.begin(), samples.begin() + 1000, written.begin() + 3 * period));
}

TEST_F(PracticePlayback, ASpeedChosenDuringALoopAppliesFromTheNextRepetition) {
    const auto image = ReadFile(SORVANTA_TEST_DATA "/tone_440.wav");
    SoundPlayer player;
    ASSERT_TRUE(player.Create(image.size(), image.data()));
    const size_t n = player.Samples().size();
    player.SetLoop(true);
    ASSERT_TRUE(player.Play());
    ASSERT_TRUE(WaitFor([&] { return player.Position().repetition >= 1; }));
    player.SetSpeed(50);
    ASSERT_TRUE(WaitFor([&] { return player.Position().repetition >= 5; }));
    SoundPlayer::Stop();

    const std::vector<size_t> runs = SoundRuns(Written(), 1000);
    ASSERT_GE(runs.size(), 4u);
    size_t normal = 0;
    while (normal < runs.size() && runs[normal] == n)
        ++normal;
    EXPECT_GE(normal, 1u) << "the first repetition at 100 %";
    for (size_t i = normal; i < runs.size(); ++i)
        EXPECT_NEAR(double(runs[i]), 2.0 * n, 0.02 * n) << "repetition " << i;
    EXPECT_LT(normal, runs.size() - 2) << "later repetitions at 50 %";
}

TEST(PracticePlaybackWithoutDevice, ThePositionFollowsTheClock) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const int rate = 44100;
    const auto image = MonoImage(Ramp(rate), rate); // one second
    SoundPlayer player;
    ASSERT_TRUE(player.Create(image.size(), image.data()));
    player.SetSpeed(50);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(player.Play());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const PlayPosition at = player.Position();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - before)
                        .count();
    EXPECT_FALSE(at.ended);
    // At 50 % a recording sample lasts two output samples.
    EXPECT_GE(at.offset, 300 * rate / 1000 / 2 - 1);
    EXPECT_LE(at.offset, int(ms) * rate / 1000 / 2 + 1);
    EXPECT_EQ(player.ConsumedFrames(), 0);
    SoundPlayer::Stop();
    EXPECT_TRUE(player.Position().ended) << "nothing plays after a stop";

    SoundPlayer silent; // nothing to play: the time of the range alone
    silent.KeepTime(441, rate);
    EXPECT_FALSE(silent.Position().ended);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const PlayPosition end = silent.Position();
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.offset, 441);
    SoundPlayer::Stop();
}

} // namespace
