// CWavPara::read, the segment refreshes and the range setter; WavPieces on the same files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "WavBytes.h"
#include "core/analysis/RecordingLoader.h"
#include "core/sentences/WavPieces.h"
#include "core/wave/CWavPara.h"

namespace {

// Values run (start + i) mod 20000 − 10000, so ramp(50, 15000) holds 5000 … 5049 and ramp(2000, 7)
// starts at −9993; peaks in the tests below follow from this.
std::vector<std::int16_t> ramp(int count, int start = 0) {
    std::vector<std::int16_t> samples(count);
    for (int i = 0; i < count; ++i) {
        samples[i] = static_cast<std::int16_t>((start + i) % 20000 - 10000);
    }
    return samples;
}

// expected is the code read() returns: 0 for success, 2, 4 and 5 for the refusals below.
struct HeaderCase {
    const char* name;
    WavHeader header;
    int expected;
};

std::vector<HeaderCase> headerCases() {
    std::vector<HeaderCase> cases;
    // Each case starts from the valid default header and lets the lambda spoil it.
    auto add = [&](const char* name, auto spoil, int expected) {
        WavHeader h;
        spoil(h);
        cases.push_back({name, h, expected});
    };
    add(
        "valid", [](WavHeader&) {}, 0);
    add(
        "riff id", [](WavHeader& h) { h.riff = "RIFX"; }, 2);
    add(
        "wave id", [](WavHeader& h) { h.wave = "AVI "; }, 2);
    add(
        "fmt id", [](WavHeader& h) { h.fmt = "fnt "; }, 2);
    // The fourth byte of the fmt id is not compared, while "fnt " is refused.
    add(
        "fmt fourth byte free", [](WavHeader& h) { h.fmt = "fmtX"; }, 0);
    // The format tag is not checked: a float tag still has its data read as 16-bit integers.
    add(
        "format tag 3 read as 16-bit", [](WavHeader& h) { h.formatTag = 3; }, 0);
    add(
        "no channels", [](WavHeader& h) { h.channels = 0; }, 4);
    add(
        "three channels", [](WavHeader& h) { h.channels = 3; }, 4);
    add(
        "negative channels", [](WavHeader& h) { h.channels = -1; }, 4);
    add(
        "8 bits", [](WavHeader& h) { h.bitsPerSample = 8; }, 5);
    add(
        "24 bits", [](WavHeader& h) { h.bitsPerSample = 24; }, 5);
    add(
        "chunk before data", [](WavHeader& h) { h.data = "LIST"; }, 2);
    // A size with the top bit set must not be taken as negative.
    add(
        "data size past 2 GiB is unsigned", [](WavHeader& h) { h.dataBytes = 0x80000000LL; }, 0);
    // Both the channels and the bits are wrong; code 4 shows the channels are checked first.
    add(
        "channel error before bits", [](WavHeader& h) { h.channels = 5, h.bitsPerSample = 8; }, 4);
    return cases;
}

TEST(WavReader, HeaderValidationGivesTheResultCodes) {
    for (const HeaderCase& c : headerCases()) {
        // 100 frames of data; a header with no or negative channels gets 100 samples so the file
        // is not empty.
        TempFile file(
            wavBytes(c.header, ramp(c.header.channels > 0 ? 100 * c.header.channels : 100)));
        CWavPara wave;
        EXPECT_EQ(wave.read(file.path()), c.expected) << c.name;
    }
}

TEST(WavReader, TruncatedHeadersAndMissingFilesAreRefused) {
    std::string full = wavBytes(WavHeader(), ramp(10));
    // Every length stops inside the 44-byte header.
    for (size_t length : {0, 3, 11, 20, 23, 30, 39, 43}) {
        TempFile file(full.substr(0, length));
        CWavPara wave;
        EXPECT_EQ(wave.read(file.path()), 2) << length << " bytes";
    }
    CWavPara wave;
    EXPECT_EQ(wave.read("/nonexistent/sorvanta/none.wav"), 2);
    WavHeader threeChannels;
    threeChannels.channels = 3;
    // 24 bytes: RIFF id and size, WAVE, fmt id and size, format tag and channel count; 4 rather
    // than 2 means the channel count is checked as soon as it is read.
    TempFile cut(wavBytes(threeChannels, {}).substr(0, 24)); // ends after the channel count
    CWavPara early;
    EXPECT_EQ(early.read(cut.path()), 4);
}

TEST(WavReader, MonoFileLongerThanTheSegment) {
    std::vector<std::int16_t> samples = ramp(3000);
    samples[2500] = 32000; // the peaks lie beyond the segment
    samples[2700] = -32000;
    TempFile file(wavBytes(WavHeader(), samples));
    // A segment of 1000 samples, shorter than the file's 3000.
    CWavPara wave(1000);
    ASSERT_EQ(wave.read(file.path()), 0);
    EXPECT_EQ(wave.m_fileSamples, 3000);
    EXPECT_EQ(wave.m_length, 1000);
    EXPECT_EQ(wave.m_sampleFreq, 44100);
    EXPECT_EQ(wave.m_quantBit, 16);
    EXPECT_EQ(wave.m_peakMax, 32000);
    EXPECT_EQ(wave.m_peakMin, -32000);
    EXPECT_EQ(wave.m_windowLength, 3000); // sized to the file, not to five minutes
    // With the offset untouched, both refreshes fill the segment with the file's first 1000
    // samples.
    wave.refreshSamples();
    wave.refreshPlayBuffer();
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(wave.m_samples[i], samples[i]) << i;
        ASSERT_EQ(wave.m_playBuffer[i], samples[i]) << i;
    }
}

TEST(WavReader, ShortFileKeepsAllItsSamples) {
    TempFile file(wavBytes(WavHeader(), ramp(1323)));
    CWavPara wave;
    ASSERT_EQ(wave.read(file.path()), 0);
    // 1323 samples fit under the default length, so the segment is the whole file.
    EXPECT_EQ(wave.m_length, 1323);
    EXPECT_EQ(wave.m_fileSamples, 1323);
}

TEST(WavReader, EmptyDataChunk) {
    TempFile file(wavBytes(WavHeader(), {}));
    CWavPara wave;
    ASSERT_EQ(wave.read(file.path()), 0);
    EXPECT_EQ(wave.m_fileSamples, 0);
    EXPECT_EQ(wave.m_length, 0);
    EXPECT_EQ(wave.m_peakMax, 0);
    // With no samples the refreshes must still return without fault.
    wave.refreshSamples();
    wave.refreshPlayBuffer();
}

TEST(WavReader, StereoKeepsTheFirstChannelOnly) {
    std::vector<std::int16_t> frames;
    for (int i = 0; i < 500; ++i) {
        frames.push_back(0);                      // left: silent
        frames.push_back(i % 2 ? 30000 : -30000); // right: loud
    }
    WavHeader h;
    h.channels = 2;
    TempFile file(wavBytes(h, frames));
    CWavPara wave;
    ASSERT_EQ(wave.read(file.path()), 0);
    EXPECT_EQ(wave.m_channelCount, 2);
    EXPECT_EQ(wave.m_fileSamples, 500);
    // The right channel's ±30000 appears in no peak, so only the left channel is scanned.
    EXPECT_EQ(wave.m_peakMax, 0);
    EXPECT_EQ(wave.m_peakMin, 0);
    wave.refreshSamples();
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(wave.m_samples[i], 0.0) << i;
    }
}

TEST(WavReader, OddDataSizeIgnoresTheLastByte) {
    WavHeader h;
    h.dataBytes = 2 * 100 + 1;
    // 201 bytes of data: 100 whole samples and one byte that cannot make a sample.
    std::string bytes = wavBytes(h, ramp(100)) + "\x7f";
    TempFile file(bytes);
    CWavPara wave;
    ASSERT_EQ(wave.read(file.path()), 0);
    EXPECT_EQ(wave.m_fileSamples, 100);
}

TEST(WavReader, SamplesTheFileDoesNotHoldAreZero) {
    std::vector<std::int16_t> held(600, 1234);
    WavHeader h;
    h.dataBytes = 2 * 1000;                         // the size field promises 1000 samples
    std::string bytes = wavBytes(h, held) + "\x55"; // and half a sample more
    TempFile file(bytes);
    CWavPara wave;
    ASSERT_EQ(wave.read(file.path()), 0);
    // The sample count follows the size field, not the bytes present; the 400 samples missing read
    // as zeros, which is why the minimum is 0.
    EXPECT_EQ(wave.m_fileSamples, 1000);
    EXPECT_EQ(wave.m_peakMax, 1234);
    EXPECT_EQ(wave.m_peakMin, 0);
    wave.refreshSamples();
    EXPECT_EQ(wave.m_samples[599], 1234.0);
    for (int i = 600; i < 1000; ++i) {
        ASSERT_EQ(wave.m_samples[i], 0.0) << i;
    }
}

TEST(WavReader, AStereoFileCutAfterItsLastLeftSampleKeepsThatSample) {
    // Four whole frames, then the left sample of a fifth; the size field promises ten.
    const std::vector<std::int16_t> samples = {-5, 1, -6, 2, -7, 3, -8, 4, -900};
    WavHeader h;
    h.channels = 2;
    // Ten frames of two 2-byte samples: 40 bytes promised, 18 present.
    h.dataBytes = 2 * 2 * 10;
    TempFile file(wavBytes(h, samples));
    CWavPara wave;
    ASSERT_EQ(wave.read(file.path()), 0);
    EXPECT_EQ(wave.m_fileSamples, 10);
    EXPECT_EQ(wave.m_peakMin, -900);
    EXPECT_EQ(wave.m_peakMax, 0); // the missing frames count as zeros
    wave.refreshPlayBuffer();
    const std::vector<std::int16_t> left(wave.m_playBuffer, wave.m_playBuffer + 10);
    // The play buffer takes the left sample of each frame, then zeros for the frames the file
    // lacks.
    EXPECT_EQ(left, (std::vector<std::int16_t>{-5, -6, -7, -8, -900, 0, 0, 0, 0, 0}));
}

TEST(WavReader, AbsurdDataSizeStaysBoundedAndZeroFilled) {
    WavHeader h;
    // 0x7ffffffe / 2 = 1073741823 samples promised, 50 present.
    h.dataBytes = 0x7ffffffe;
    TempFile file(wavBytes(h, ramp(50, 15000)));
    CWavPara wave;
    ASSERT_EQ(wave.read(file.path()), 0);
    EXPECT_EQ(wave.m_fileSamples, 0x7ffffffe / 2);
    // The segment and window stay at their fixed limits instead of growing with the size field.
    EXPECT_EQ(wave.m_length, CWavPara::kDefaultMaxLength);
    EXPECT_EQ(wave.m_windowLength, CWavPara::kWindowSamples);
    EXPECT_EQ(wave.m_peakMax, 5049); // the ramp holds 5000 ... 5049
    EXPECT_EQ(wave.m_peakMin, 0);    // the missing samples count as zeros
    wave.refreshSamples();
    EXPECT_EQ(wave.m_samples[0], 5000.0);
    EXPECT_EQ(wave.m_samples[50], 0.0);
    EXPECT_EQ(wave.m_samples[wave.m_length - 1], 0.0);
}

// The 32-bit size is unsigned: up to 4 GiB of data, INT_MAX frames of mono.
TEST(WavReader, DataSizesPast2GiBAreRead) {
    // 0x80000000 gives 2^30 samples; 0xFFFFFFFF gives 2147483647, which is INT_MAX.
    for (std::int64_t size : {0x80000000LL, 0xFFFFFFFFLL}) {
        WavHeader h;
        h.dataBytes = size;
        TempFile file(wavBytes(h, ramp(50, 15000)));
        CWavPara wave;
        ASSERT_EQ(wave.read(file.path()), 0) << size;
        EXPECT_EQ(wave.m_fileSamples, size / 2) << size;
        EXPECT_EQ(wave.m_peakMax, 5049) << size;
    }
}

// RF64: "RF64", "WAVE", a ds64 chunk with the 64-bit data size, then fmt and data as ever.
std::string rf64Bytes(const WavHeader& h, const std::vector<std::int16_t>& samples,
                      std::int64_t ds64DataBytes, std::uint32_t ds64Size = 28,
                      const std::string& ds64 = "ds64") {
    // Reuses the canonical file from byte 8: the WAVE id, then from byte 12 on the fmt and data
    // chunks.
    std::string canonical = wavBytes(h, samples);
    std::string chunk = ds64;
    putLe(chunk, ds64Size, 4);
    std::string body;
    // The ds64 body: 8-byte RIFF size, 8-byte data size, 8-byte frame count and 4-byte table
    // count, 28 bytes in all.
    putLe(body, -1, 8); // the RIFF size
    putLe(body, ds64DataBytes, 8);
    // max(1, channels) keeps a header with no channels from dividing by zero.
    putLe(body, ds64DataBytes / 2 / std::max<int>(1, h.channels), 8);
    putLe(body, 0, 4); // no table
    // A ds64Size under 28 cuts the body, one over it pads with zeros, and the chunk's size field
    // says ds64Size either way.
    body.resize(ds64Size, '\0');
    // The 32-bit RIFF size is all ones, the 64-bit one sitting in ds64.
    return "RF64" + std::string(4, '\xff') + canonical.substr(8, 4) + chunk + body +
           canonical.substr(12);
}

TEST(WavReader, Rf64IsReadWithItsDs64Sizes) {
    const std::vector<std::int16_t> samples = ramp(3000);
    WavHeader seeDs64; // the data chunk's own size says "see ds64"
    seeDs64.dataBytes = 0xFFFFFFFFLL;
    WavHeader threeChannels;
    threeChannels.channels = 3;
    // 6000 bytes give 3000 mono frames; 2^40 bytes give 2^39, capped at INT_MAX; a data chunk with
    // its own size of 6000 is read by that size, ds64 ignored; JUNK in place of ds64 and a 16-byte
    // ds64 are refused with 2; three channels are still refused with 4 after ds64.
    const struct {
        const char* what;
        std::string bytes;
        int result;
        int fileSamples;
    } cases[] = {
        {"the data size in ds64", rf64Bytes(seeDs64, samples, 6000), 0, 3000},
        {"a ds64 size past INT_MAX frames", rf64Bytes(seeDs64, samples, 1LL << 40), 0, INT_MAX},
        {"the data chunk's own size", rf64Bytes(WavHeader(), samples, 1LL << 40), 0, 3000},
        {"a larger ds64 chunk", rf64Bytes(seeDs64, samples, 6000, 64), 0, 3000},
        {"no ds64 chunk", rf64Bytes(seeDs64, samples, 6000, 28, "JUNK"), 2, 0},
        {"ds64 too small", rf64Bytes(seeDs64, samples, 6000, 16), 2, 0},
        {"channels checked after ds64", rf64Bytes(threeChannels, samples, 6000), 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFile file(c.bytes);
        CWavPara wave(1000);
        ASSERT_EQ(wave.read(file.path()), c.result);
        if (c.result != 0)
            continue;
        EXPECT_EQ(wave.m_fileSamples, c.fileSamples);
        wave.m_fileOffset = 1500; // the window holds the first samples, after the ds64 chunk
        wave.refreshSamples();
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(wave.m_samples[i], samples[1500 + i]) << i;
    }
}

// A recording longer than INT_MAX frames is opened as far as it can be, and says so.
TEST(WavReader, Rf64PastWhatTheProgramHoldsSaysSo) {
    WavHeader seeDs64;
    seeDs64.dataBytes = 0xFFFFFFFFLL;
    TempFile file(rf64Bytes(seeDs64, ramp(3000), 1LL << 40)); // 2^39 frames: 144 days
    CWavPara wave(1000);
    // Besides the read code, the load carries messages for the learner.
    const RecordingLoad load = ReadRecordingFile(file.path(), wave);
    ASSERT_EQ(load.readResult, 0);
    // m_dataFrames keeps the full 2^39 frames while m_fileSamples stops at INT_MAX.
    EXPECT_EQ(wave.m_dataFrames, 1LL << 39);
    EXPECT_EQ(wave.m_fileSamples, INT_MAX);
    // INT_MAX frames at 44100 Hz are 48695 s, i.e. 13 h 31 min.
    EXPECT_EQ(load.messages.at(0), "録音が長すぎるため、初めの 13 時間 31 分だけを開きました。");
    // The same wave object reads a 3000-frame RF64 file, which must bring no message about its
    // length.
    TempFile whole(rf64Bytes(seeDs64, ramp(3000), 6000));
    for (const std::string& line : ReadRecordingFile(whole.path(), wave).messages)
        EXPECT_EQ(line.find("長すぎる"), std::string::npos) << line;
}

// The long material's piece reader takes channel 1 after every header the reader takes.
TEST(WavPieces, ReadChannelOneAfterEachHeaderTheReaderTakes) {
    const std::vector<std::int16_t> samples = ramp(3000);
    WavHeader stereo;
    stereo.channels = 2;
    WavHeader seeDs64;
    seeDs64.dataBytes = 0xFFFFFFFFLL;
    const struct {
        const char* what;
        std::string bytes;
        int channels;
    } cases[] = {
        {"mono", wavBytes(WavHeader(), samples), 1},
        {"stereo", wavBytes(stereo, samples), 2},
        {"RF64, the size in ds64", rf64Bytes(seeDs64, samples, 6000), 1},
        {"RF64, a larger ds64 chunk", rf64Bytes(seeDs64, samples, 6000, 64), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFile file(c.bytes);
        WavPieces pieces;
        ASSERT_TRUE(pieces.Open(file.path()));
        // 3000 interleaved samples make 3000 / channels frames: 3000 mono, 1500 stereo.
        const int frames = 3000 / c.channels;
        EXPECT_EQ(pieces.Frames(), frames);
        const std::vector<std::int16_t> piece = pieces.Read(100, 200);
        ASSERT_EQ(piece.size(), 200u);
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(piece[size_t(i)], samples[size_t((100 + i) * c.channels)]) << i;
        EXPECT_EQ(pieces.Read(frames - 10, 50).size(), 10u); // clamped to the file
    }
    // The piece reader refuses an RF64 file without ds64, as read() does with code 2.
    TempFile noDs64(rf64Bytes(seeDs64, samples, 6000, 28, "JUNK"));
    EXPECT_FALSE(WavPieces().Open(noDs64.path()));
}

// The scan goes in pieces and tells how far it is; a cancel stops it at the next piece.
TEST(WavReader, TheScanReportsProgressAndStopsWhenCancelled) {
    // Three pieces, the last seven frames short, so the scan ends on a partial piece.
    const int frames = 3 * CWavPara::kScanFrames - 7;
    std::vector<std::int16_t> samples(frames, 0);
    samples[frames - 1] = 1234; // in the last piece
    TempFile file(wavBytes(WavHeader(), samples));
    CWavPara::ReadProgress progress;
    CWavPara wave;
    ASSERT_EQ(wave.read(file.path(), &progress), 0);
    EXPECT_EQ(progress.percent, 100);
    EXPECT_EQ(wave.m_peakMax, 1234);

    CWavPara::ReadProgress cancelled;
    // Cancel is already set, so read() returns kCancelled and progress never passes 0.
    cancelled.cancel = true;
    CWavPara stopped;
    EXPECT_EQ(stopped.read(file.path(), &cancelled), CWavPara::kCancelled);
    EXPECT_EQ(cancelled.percent, 0);
}

// A FIFO would block the open until a writer came.
TEST(WavReader, OnlyARegularFileIsOpened) {
    // The process id keeps side-by-side test processes from sharing the FIFO's name.
    const std::string path = std::string(::testing::TempDir()) + std::to_string(getpid()) + ".fifo";
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    CWavPara wave;
    // Refused with kBadFile, not the 2 a missing file gets.
    EXPECT_EQ(wave.read(path.c_str()), CWavPara::kBadFile);
    std::remove(path.c_str());
}

TEST(WavReader, SegmentOutsideTheWindowIsReadAgainAndZeroPastTheEnd) {
    // A sparse file longer than the read window, with marked samples near its end.
    const int total = CWavPara::kWindowSamples + 2000;
    WavHeader h;
    // The size field promises kWindowSamples + 2000 samples, but only the header is written first.
    h.dataBytes = 2LL * total;
    std::string header = wavBytes(h, {});
    TempFile file(header, "sorvanta_long.wav");
    std::FILE* f = std::fopen(file.path(), "r+b");
    ASSERT_NE(f, nullptr);
    std::vector<std::int16_t> tail = ramp(2000, 7);
    std::string tailBytes;
    for (std::int16_t s : tail) {
        putLe(tailBytes, s, 2);
    }
    // Seeking past the end and writing leaves a gap that reads back as zeros; the tail fills the
    // last 2000 samples.
    std::fseek(f, 44 + 2L * CWavPara::kWindowSamples, SEEK_SET);
    std::fwrite(tailBytes.data(), 1, tailBytes.size(), f);
    std::fclose(f);

    CWavPara wave(1000);
    ASSERT_EQ(wave.read(file.path()), 0);
    EXPECT_EQ(wave.m_fileSamples, total);
    EXPECT_EQ(wave.m_windowLength, CWavPara::kWindowSamples);
    EXPECT_EQ(wave.m_peakMax, 0);     // the sparse part
    EXPECT_EQ(wave.m_peakMin, -9993); // from the tail: the whole file is scanned

    // kWindowSamples + 500 lies outside the first window; the new window is placed to end at the
    // file's end, starting at total − kWindowSamples = 2000, and segment sample i is tail[500 +
    // i].
    wave.m_fileOffset = CWavPara::kWindowSamples + 500;
    wave.refreshSamples();
    EXPECT_EQ(wave.m_windowStart, total - CWavPara::kWindowSamples);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(wave.m_samples[i], tail[500 + i]) << i;
    }
    // Only 300 samples remain: play buffer entries 0 to 299 are tail[1700 … 1999], the rest zero.
    wave.m_fileOffset = total - 300; // the segment runs past the end of the file
    wave.refreshPlayBuffer();
    EXPECT_EQ(wave.m_playBuffer[299], tail[1999]);
    EXPECT_EQ(wave.m_playBuffer[300], 0);
    EXPECT_EQ(wave.m_playBuffer[999], 0);
}

TEST(WavReader, RefreshBeforeAReadDoesNothing) {
    CWavPara wave;
    wave.refreshSamples();
    wave.refreshPlayBuffer();
    // Without a read nothing is allocated and m_samples stays null.
    EXPECT_EQ(wave.m_samples, nullptr);
}

// Inputs to setRanges, its return code, and the four fields expected after it.
struct RangeCase {
    int sampleFreq;
    int fLow, fHigh;
    double dbMin, dbMax;
    int result;
    int expectLow, expectHigh;
    double expectMin, expectMax;
};

TEST(WavReader, SetRangesClampsToNyquistAndZeroDb) {
    // Nyquist is the integer half of the rate, so 11025 gives 5512. A low bound above the high one
    // drops to 0; a band wholly below 0 or above Nyquist becomes 0 to Nyquist. dbMin 10 and dbMax
    // 5 come out as −190 and 0. A rate of 0 or below returns 3 and keeps the fields.
    const RangeCase cases[] = {
        {44100, 0, 8000, -160, 0, 0, 0, 8000, -160, 0},
        {11025, 0, 6000, -130, 0, 0, 0, 5512, -130, 0},
        {16000, 0, 6000, 10, 5, 0, 0, 6000, -190, 0},
        {44100, 7000, 3000, -160, 0, 0, 0, 3000, -160, 0},
        {44100, -5, -1, -160, 0, 0, 0, 22050, -160, 0},
        {44100, 30000, 30000, -160, 0, 0, 0, 22050, -160, 0},
        {0, 0, 8000, -160, 0, 3, 1, 2, 3, 4},
        {-44100, 0, 8000, -160, 0, 3, 1, 2, 3, 4},
    };
    for (const RangeCase& c : cases) {
        CWavPara wave;
        wave.m_sampleFreq = c.sampleFreq;
        // Sentinels 1 to 4, so a refused call can be seen to leave every field as it was.
        wave.m_freqLow = 1, wave.m_freqHigh = 2, wave.m_dbMin = 3, wave.m_dbMax = 4;
        EXPECT_EQ(wave.setRanges(c.fLow, c.fHigh, c.dbMin, c.dbMax), c.result) << c.sampleFreq;
        EXPECT_EQ(wave.m_freqLow, c.expectLow);
        EXPECT_EQ(wave.m_freqHigh, c.expectHigh);
        EXPECT_EQ(wave.m_dbMin, c.expectMin);
        EXPECT_EQ(wave.m_dbMax, c.expectMax);
    }
}

} // namespace
