// The one loading sequence of the program and of sorvanta-analyze: its results and the
// messages it hands back, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../wave/WavBytes.h"
#include "AnalysisFixture.h"
#include "core/analysis/CWorkMemory.h"
#include "core/analysis/LoadDefaults.h"
#include "core/analysis/RecordingLoader.h"
#include "core/wave/CWavPara.h"

namespace {

using Lines = std::vector<std::string>;

TEST(RecordingLoader, ResultsAndMessages) {
    // The first message expected from every file that fails to be read.
    const std::string readFailed = "ファイルの読み込みに失敗しました。";
    WavHeader low;
    low.sampleRate = 8000;
    // An 8000 Hz file of one second loads fully but carries kTooLowToPlayMessage.
    TempFile lowRate(wavBytes(low, std::vector<std::int16_t>(8000, 100)), "loader_8k.wav");
    // Three channels are refused at reading, which adds the channel message after the read failure
    // message.
    WavHeader threeChannels;
    threeChannels.channels = 3;
    TempFile badChannels(wavBytes(threeChannels, std::vector<std::int16_t>(300, 0)),
                         "loader_3ch.wav");
    // A default header with 4096 zero samples reads as kOk but stops at kLoadTooShort.
    TempFile tooShort(wavBytes(WavHeader{}, std::vector<std::int16_t>(4096, 0)),
                      "loader_short.wav");

    // The expected read result, load status and messages, the messages in the order they are
    // handed back.
    struct Case {
        std::string path;
        int readResult;
        int loadStatus;
        Lines messages;
    } cases[] = {
        {fixturePath("speech_44k.wav"), CWavPara::kOk, kLoadDone, {}},
        {lowRate.path(), CWavPara::kOk, kLoadDone, {kTooLowToPlayMessage}},
        {"/nonexistent/sorvanta.wav", CWavPara::kBadFile, kLoadNotRead, {readFailed}},
        {badChannels.path(),
         CWavPara::kBadChannels,
         kLoadNotRead,
         {readFailed, "wavファイルのチャンネル数は1か2になるようにしてください。"}},
        {tooShort.path(), CWavPara::kOk, kLoadTooShort, {"data length not enough."}},
    };
    for (const Case& c : cases) {
        CWavPara wave;
        CWorkMemory work;
        // Each case gets a fresh wave and work memory.
        RecordingLoad load = LoadRecordingFile(c.path.c_str(), wave, work);
        EXPECT_EQ(load.readResult, c.readResult) << c.path;
        EXPECT_EQ(load.loadStatus, c.loadStatus) << c.path;
        EXPECT_EQ(load.messages, c.messages) << c.path;
        // ok() is true exactly when the status is kLoadDone, and no case loses the work memory.
        EXPECT_EQ(load.ok(), c.loadStatus == kLoadDone) << c.path;
        EXPECT_FALSE(load.workMemoryLost()) << c.path;
    }
}

TEST(RecordingLoader, LoadsAsTheFixtureSequenceDoes) {
    // The loader must reach the same frame size, frame count, positionMax and wideband slice
    // levels as loadFixture does on the same 16 kHz file.
    LoadedRecording reference = loadFixture("speech_16k.wav");
    CWavPara wave;
    CWorkMemory work;
    ASSERT_TRUE(LoadRecordingFile(fixturePath("speech_16k.wav").c_str(), wave, work).ok());
    EXPECT_EQ(work.m_ssftSize, reference.work->m_ssftSize);
    EXPECT_EQ(work.m_repeatTimes, reference.work->m_repeatTimes);
    EXPECT_EQ(wave.m_positionMax, reference.wave->m_positionMax);
    // Compared exactly over the ssft/2 bins.
    for (int i = 0; i < work.m_ssftSize / 2; ++i)
        ASSERT_EQ(work.m_wideSliceDb[i], reference.work->m_wideSliceDb[i]) << i;
}

} // namespace
