// CWorkMemory sizing, the load defaults and the parameter report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AnalysisFixture.h"
#include "core/analysis/CWorkMemory.h"
#include "core/analysis/FrameAnalyzer.h"
#include "core/analysis/LoadDefaults.h"
#include "core/analysis/ParameterReport.h"
#include "core/analysis/SliceRange.h"
#include "core/wave/CWavPara.h"

namespace {

// setSizes is called here as (frame length, sample count, 0, interval, frame count) and returns 0
// when it accepts the sizes and 2 when it refuses them. Eleven frames of 4096 every 512 samples
// need 4096 + 512 × 10 = 9216 samples, so 9215 is one sample short and 9216 is exactly enough.
TEST(WorkMemory, SetSizesChecksTheSpan) {
    CWorkMemory work;
    // A refused first call allocates nothing: the span stays null and the frame count stays 0.
    EXPECT_EQ(work.setSizes(4096, 9215, 0, 512, 11), 2);
    EXPECT_EQ(work.m_span, nullptr);
    EXPECT_EQ(work.m_repeatTimes, 0);
    ASSERT_EQ(work.setSizes(4096, 9216, 0, 512, 11), 0);
    // m_excutionSize is the frame length plus interval × (frames − 1), the samples all frames
    // cover together.
    EXPECT_EQ(work.m_excutionSize, 9216);
    EXPECT_EQ(work.m_shortSize, 4);
    EXPECT_EQ(work.m_bandLow, 0);
    EXPECT_EQ(work.m_bandHigh, 1);
    EXPECT_NE(work.m_wideDbMap, nullptr);
    // The wide map holds frames × half the frame length values, 11 × 2048 here. Writing its last
    // entry lets a sanitizer run catch a map sized too small.
    work.m_wideDbMap[11 * 2048 - 1] = 1.0; // the last map entry exists

    // Refused sizes leave the previous buffers as they were.
    double* span = work.m_span;
    // Twelve frames need 4096 + 512 × 11 = 9728 samples, more than 9216, so this call is refused
    // and must leave the buffers and the count of 11 as they were.
    EXPECT_EQ(work.setSizes(4096, 9216, 0, 512, 12), 2);
    EXPECT_EQ(work.m_span, span);
    EXPECT_EQ(work.m_repeatTimes, 11);
    // Each row is (frame length, interval, frames), with a sample count of 1000000 that is large
    // enough for every row. Each refusal therefore comes from the row's own values: zero or
    // negative frames, a 3000 frame, a zero interval or a 65536 frame.
    const int badSizes[][3] = {
        {4096, 512, 0}, {4096, 512, -3}, {3000, 512, 5}, {4096, 0, 5}, {65536, 512, 5}};
    for (const auto& s : badSizes) {
        EXPECT_EQ(work.setSizes(s[0], 1000000, 0, s[1], s[2]), 2) << s[0] << " " << s[2];
    }
    // release nulls every buffer pointer, the frame analyzer's included, but keeps the sizes it
    // last accepted.
    work.release();
    EXPECT_EQ(work.m_span, nullptr);
    EXPECT_EQ(work.m_frameAnalyzer, nullptr);
    EXPECT_EQ(work.m_repeatTimes, 11); // sizes stay
}

// Sizing again keeps every buffer that is large enough (a reload touches no new memory) and
// replaces those that are not.
TEST(WorkMemory, BuffersThatAreLargeEnoughAreKept) {
    CWorkMemory work;
    // 853 frames cover 4096 + 512 × 852 = 440320 of the 441000 samples.
    ASSERT_EQ(work.setSizes(4096, 441000, 0, 512, 853), 0);
    double* map = work.m_wideDbMap;
    double* span = work.m_span;
    double* track = work.m_pitchTrack;
    FrameAnalyzer* analyzer = work.m_frameAnalyzer;
    // With the same sizes a second time, each pointer compared below must come back unchanged.
    ASSERT_EQ(work.setSizes(4096, 441000, 0, 512, 853), 0);
    EXPECT_EQ(work.m_wideDbMap, map);
    EXPECT_EQ(work.m_span, span);
    EXPECT_EQ(work.m_frameAnalyzer, analyzer);
    // 308 frames of 2048 need 2048 + 512 × 307 = 159232 samples, within 160000. Each buffer needs
    // less than before, so the old pointers stay, while the frame analyzer reports the new length.
    ASSERT_EQ(work.setSizes(2048, 160000, 0, 512, 308), 0); // smaller: kept, new tables
    EXPECT_EQ(work.m_wideDbMap, map);
    EXPECT_EQ(work.m_pitchTrack, track);
    EXPECT_EQ(work.m_frameAnalyzer->size(), 2048);
    EXPECT_EQ(work.m_excutionSize, 2048 + 512 * 307);
    // 1700 frames need 4096 + 512 × 1699 = 873984 samples, more than any earlier call asked for.
    // The writes below touch the last element of each buffer at its new size.
    ASSERT_EQ(work.setSizes(4096, 882000, 0, 512, 1700), 0); // larger: replaced
    EXPECT_EQ(work.m_excutionSize, 4096 + 512 * 1699);
    work.m_wideDbMap[1700 * 2048 - 1] = 1.0;
    work.m_span[work.m_excutionSize - 1] = 1.0;
    work.m_pitchTrack[1699] = 1.0;
    // Without the constructor flag, the dB and power maps are separate buffers.
    EXPECT_NE(work.m_winDbMap, work.m_winPowerMap);
}

TEST(WorkMemory, LevelMapsCanShareThePowerMaps) {
    // Constructed with true, each dB map is the same buffer as its power map. This holds after the
    // first sizing and again after the resize to 853 frames.
    CWorkMemory work(true);
    ASSERT_EQ(work.setSizes(4096, 9216, 0, 512, 11), 0);
    EXPECT_EQ(work.m_winDbMap, work.m_winPowerMap);
    EXPECT_EQ(work.m_wideDbMap, work.m_widePowerMap);
    ASSERT_EQ(work.setSizes(4096, 441000, 0, 512, 853), 0);
    EXPECT_EQ(work.m_wideDbMap, work.m_widePowerMap);
    work.m_wideDbMap[853 * 2048 - 1] = 1.0;
    work.release(); // each buffer freed once (the sanitizer run would catch a second free)
    EXPECT_EQ(work.m_winDbMap, nullptr);
    EXPECT_EQ(work.m_wideDbMap, nullptr);
}

TEST(LoadDefaults, FrameCountsAndSpans) {
    // The expected counts agree with (samples − frame − 1) / interval rounded down: (10000 − 4097)
    // / 512 is 11.5, which gives 11 frames.
    EXPECT_EQ(FrameCountFor(10000, 4096, 512), 11);
    EXPECT_EQ(FrameCountFor(441000, 4096, 512), 853);
    // The 853 frames stop 680 samples short of the 441000.
    EXPECT_EQ(4096 + 512 * (853 - 1), 440320);
    // One sample past frame plus hop gives (4609 − 4097) / 512 = 1 frame. Exactly frame plus hop
    // gives 511 / 512, which is 0.
    EXPECT_EQ(FrameCountFor(4096 + 513, 4096, 512), 1);
    EXPECT_EQ(FrameCountFor(4096 + 512, 4096, 512), 0);
}

// The cases bracket 22050 Hz. From 22050 up, the frame is 4096, the top frequency 8000 Hz and the
// dB floor −160. One hertz below, they drop to 2048, 6000 Hz and −130. Of these rates, only 11025
// is too low to play.
TEST(LoadDefaults, ParametersBySampleRate) {
    struct Case {
        int rate, n, fHigh;
        double dbMin;
        bool tooLow;
    };
    const Case cases[] = {{44100, 4096, 8000, -160, false},
                          {22050, 4096, 8000, -160, false},
                          {22049, 2048, 6000, -130, false},
                          {16000, 2048, 6000, -130, false},
                          {11025, 2048, 6000, -130, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(FrameLengthForRate(c.rate), c.n) << c.rate;
        DisplayRanges ranges = DefaultRangesForRate(c.rate);
        EXPECT_EQ(ranges.freqLow, 0);
        EXPECT_EQ(ranges.freqHigh, c.fHigh) << c.rate;
        EXPECT_EQ(ranges.dbMin, c.dbMin) << c.rate;
        EXPECT_EQ(ranges.dbMax, 0.0);
        EXPECT_EQ(IsTooLowToPlay(c.rate), c.tooLow) << c.rate;
    }
}

TEST(LoadDefaults, LoadingRealRecordings) {
    LoadedRecording high = loadFixture("speech_44k.wav");
    ASSERT_EQ(high.loadStatus, kLoadDone);
    const CWavPara& wave = *high.wave;
    const CWorkMemory& work = *high.work;
    EXPECT_EQ(wave.m_noiseParameter, 0.0005f);
    EXPECT_EQ(work.m_ssftSize, 4096);
    // The frame count follows from the recording's length, and the largest start position leaves
    // room for one execution span.
    EXPECT_EQ(work.m_repeatTimes, FrameCountFor(wave.m_length, 4096, 512));
    EXPECT_EQ(wave.m_positionMax, wave.m_length - work.m_excutionSize);
    EXPECT_EQ(wave.m_freqHigh, 8000);
    EXPECT_EQ(wave.m_dbMin, -160.0);
    // After loading, the span holds the recording from its first sample, so sample 1000 matches.
    EXPECT_EQ(work.m_span[1000], wave.m_samples[1000]);
    // The first slice: peak at 0 dB, the zeroed bin 0 at the slice's floor.
    auto slice = std::minmax_element(work.m_wideSliceDb, work.m_wideSliceDb + 2048);
    EXPECT_EQ(*slice.second, 0.0);
    EXPECT_EQ(work.m_wideSliceDb[0], *slice.first);
    EXPECT_LT(*slice.first, -20.0);

    LoadedRecording low = loadFixture("speech_16k.wav");
    ASSERT_EQ(low.loadStatus, kLoadDone);
    EXPECT_EQ(low.work->m_ssftSize, 2048);
    EXPECT_EQ(low.wave->m_freqHigh, 6000);
    EXPECT_EQ(low.wave->m_dbMin, -130.0);

    LoadedRecording stereo = loadFixture("stereo_44k.wav");
    ASSERT_EQ(stereo.loadStatus, kLoadDone);
    EXPECT_EQ(stereo.wave->m_channelCount, 2);
}

TEST(LoadDefaults, RecordingsTooShortForOneFrameAreRefused) {
    LoadedRecording loaded = loadFixture("speech_44k.wav");
    CWavPara shortWave(4096 + 512); // a segment one sample short of a frame and a hop
    ASSERT_EQ(shortWave.read(fixturePath("speech_44k.wav").c_str()), 0);
    CWorkMemory& work = *loaded.work;
    double* span = work.m_span;
    // The short segment is refused before the work memory is touched, so the span pointer from the
    // earlier load survives.
    EXPECT_EQ(ApplyLoadDefaults(shortWave, work), kLoadTooShort);
    EXPECT_STREQ(LoadStatusMessage(kLoadTooShort), "data length not enough.");
    EXPECT_EQ(work.m_span, span); // the previous load's work memory is untouched

    // One more sample gives (4609 − 4097) / 512 = 1 frame, and the load succeeds.
    CWavPara exact(4096 + 513);
    ASSERT_EQ(exact.read(fixturePath("speech_44k.wav").c_str()), 0);
    EXPECT_EQ(ApplyLoadDefaults(exact, work), kLoadDone);
    EXPECT_EQ(work.m_repeatTimes, 1);

    // A CWavPara that was never read is refused with a status of its own.
    CWavPara unread;
    EXPECT_EQ(ApplyLoadDefaults(unread, work), kLoadNotRead);
}

TEST(LoadDefaults, MessagesForReadResults) {
    // Read result 0 gives no message and 2 gives one line. Results 4 and 5 give two lines, the
    // second naming the channel count or the quantization the file must have.
    EXPECT_TRUE(ReadFailureMessages(0).empty());
    EXPECT_EQ(ReadFailureMessages(1).size(), 1u);
    EXPECT_EQ(ReadFailureMessages(2),
              std::vector<std::string>{"ファイルの読み込みに失敗しました。"});
    ASSERT_EQ(ReadFailureMessages(4).size(), 2u);
    EXPECT_EQ(ReadFailureMessages(4)[1],
              "wavファイルのチャンネル数は1か2になるようにしてください。");
    EXPECT_EQ(ReadFailureMessages(5)[1], "wavファイルの量子化数は16になるようにしてください。");
    EXPECT_STREQ(LoadStatusMessage(kLoadNoMemory), "記憶領域の確保に失敗しました。");
    EXPECT_STREQ(LoadStatusMessage(kLoadBadParameters), "パラメータに不整合がありました。");
}

TEST(LoadDefaults, SliceViewBins) {
    // The top bin is the top frequency × frame length / rate, truncated: 8000 × 4096 / 44100 =
    // 743.04 gives 743, and 6000 × 2048 / 16000 = 768.
    SliceRange high = ComputeSliceRange(44100, 4096, 0, 8000);
    EXPECT_EQ(high.lowBin, 0);
    EXPECT_EQ(high.highBin, 743);
    SliceRange low = ComputeSliceRange(16000, 2048, 0, 6000);
    EXPECT_EQ(low.highBin, 768);
    // A rate of 0 yields bin 0.
    EXPECT_EQ(ComputeSliceRange(0, 4096, 0, 8000).highBin, 0);
}

TEST(ParameterReport, TextForTenSecondsAt44100) {
    CWavPara wave;
    wave.m_sampleFreq = 44100;
    wave.m_quantBit = 16;
    wave.m_channelCount = 1;
    wave.m_fileSamples = 441000;
    wave.m_noiseParameter = 0.0005f;
    ASSERT_EQ(wave.setRanges(0, 8000, -160.0, 0.0), 0);
    CWorkMemory work;
    // The report is compared character for character, spacing and label spelling included. Its
    // seconds are samples over the rate to three decimals: 441000 / 44100 = 10.000, 4096 / 44100 =
    // 0.093 and 440320 / 44100 = 9.985.
    ASSERT_EQ(work.setSizes(4096, 441000, 0, 512, FrameCountFor(441000, 4096, 512)), 0);
    EXPECT_EQ(FormatParameterReport(wave, work),
              "    ///// wave file parameter /////     \n"
              "[SampleFreq]=44100 [QuantBit]=16 [ChannelCount]=1 [TotalLength]=441000 "
              "[TotalSec]=10.000[s] "
              "\n     ///// execution parameter /////     \n"
              "[SenseMode(normal or fine)]= normal \n"
              "[SsftSize]=4096 [SsftSec]=0.093[s] [Interval]=512 [RepeatTimes]=853 "
              "[NoiseParameter]=0.0005000000 [ExcutionSize]=440320 [ExcutionSec]=9.985[s] "
              "[FreqrRnage]=[0,8000] [dBRnage]=[-160.0,0.0] ");
}

} // namespace
