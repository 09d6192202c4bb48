// The practice controls on the whole program: a slower speed chosen from the menu reaches
// the driver stretched and the timers follow it; a looped range reaches the driver again
// and again with its gaps while listening mode keeps the script hidden.
#include "PlaybackFixture.h"

#include <algorithm>

#include "core/analysis/CWorkMemory.h"
#include "core/playback/PlaySpeed.h"
#include "core/wave/CWavPara.h"
#include "gui/ShiftJisText.h"

namespace {

// Samples from the first to the last one that is not silence: the driver writes silence
// while the device is open but not yet fed, as many buffers as the machine's load lets it.
size_t SoundLength(const std::vector<int16_t>& samples) {
    const auto isSound = [](int16_t s) { return s != 0; };
    const auto first = std::find_if(samples.begin(), samples.end(), isSound);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), isSound).base();
    return first < last ? size_t(last - first) : 0;
}

TEST_F(PlaybackTest, AtHalfSpeedTheDriverGetsTwiceTheSamplesAndTheTimersFollow) {
    LoadFile(SORVANTA_TEST_DATA "/tone_440.wav");
    const int rate = frame->m_wavePara->m_sampleFreq;
    ASSERT_EQ(rate, 44100);
    const int length = rate / 2; // 500 ms
    ASSERT_GE(frame->m_workPara->m_excutionSize, length);
    struct Case {
        int command, restMs;
        const char* logged;
    } cases[] = {
        {ID_SPEED_50, 1000, "再生速度を 50% にしました。"}, // 2d
        {ID_SPEED_100, 500, "再生速度を 100% にしました。"},
    };
    size_t lengths[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.logged);
        SendCommand(c.command);
        EXPECT_EQ(LogTexts(frame).back(), c.logged);
        SetRange(0, length);
        frame->PlayRange();
        EXPECT_EQ(frame->m_playRestMs, c.restMs);
        frame->m_refreshTimer->Stop();
        frame->m_refreshTimerStreamPlay->Stop();
        ASSERT_TRUE(WaitForSoundEnd());
        frame->StopSound();
        lengths[i] = SoundLength(AudioWritten());
    }
    EXPECT_NEAR(lengths[1], size_t(length), 2);
    EXPECT_NEAR(double(lengths[0]) / double(lengths[1]), 2.0, 0.04);
}

class LoopTest : public PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        script = FromShiftJis(frame->m_script).utf8_string();
        ASSERT_FALSE(script.empty());
        frame->m_hearingOrDictChoice->SetSelection(1); // listening
        SendCommand(ID_SHOW_SCRIPT);
        SendCommand(ID_LOOP_PLAY);
        ASSERT_EQ(LogTexts(frame).back(), "ループ再生をオンにしました。");
    }
    std::string script;
};

TEST_F(LoopTest, ARangeReachesTheDriverThreeTimesWithItsGapsUntilStopped) {
    const int start = 1000, length = 4000;
    const int gap = frame->m_wavePara->m_sampleFreq * kLoopGapMs / 1000;
    const int period = length + gap;
    SetRange(start, length);
    frame->PlayRange();
    EXPECT_TRUE(frame->m_refreshTimer->IsRunning());
    EXPECT_FALSE(frame->m_refreshTimerStreamPlay->IsRunning()) << "a loop has no end of its own";
    EXPECT_EQ(Shown(), "");

    ASSERT_TRUE(PumpUntil([&] { return frame->m_sound->ConsumedFrames() >= 3 * period + 1024; }));
    EXPECT_EQ(Shown(), "") << "the script stays hidden while the loop runs";
    EXPECT_TRUE(SoundPlayer::IsPlaying());
    SendCommand(ID_STOP);
    EXPECT_EQ(Shown(), script) << "and comes back when it is stopped";
    EXPECT_EQ(upper->m_lineX, 0);

    const int16_t* range = frame->m_wavePara->m_playBuffer + frame->m_wavePara->m_position + start;
    const std::vector<int16_t> written = AudioWrittenFrom(range, 64);
    ASSERT_GE(written.size(), size_t(3 * period));
    for (int repetition = 0; repetition < 3; ++repetition) {
        SCOPED_TRACE(repetition);
        const auto begin = written.begin() + repetition * period;
        EXPECT_TRUE(std::equal(begin, begin + length, range));
        EXPECT_TRUE(std::all_of(begin + length, begin + period, [](int16_t s) { return s == 0; }));
    }
}

TEST_F(LoopTest, TurnedOffTheLoopEndsAfterTheRepetitionUnderWay) {
    SetRange(0, 4000);
    frame->PlayRange();
    ASSERT_TRUE(PumpUntil([&] { return frame->m_sound->Position().repetition >= 1; }));
    SendCommand(ID_LOOP_PLAY);
    EXPECT_EQ(LogTexts(frame).back(), "ループ再生をオフにしました。");
    EXPECT_EQ(Shown(), "");
    ASSERT_TRUE(PumpUntil([&] { return !SoundPlayer::IsPlaying(); })) << "the play ended";
    EXPECT_EQ(Shown(), script);
    EXPECT_TRUE(frame->m_scriptShown);
    EXPECT_FALSE(frame->m_refreshTimer->IsRunning());
    EXPECT_FALSE(frame->m_refreshTimerStreamPlay->IsRunning());
}

TEST_F(LoopTest, AfterAReloadTheNewRecordingIsPlayedOnceAndTheLoopStaysOn) {
    SetRange(0, 4000);
    frame->PlayRange();
    ASSERT_TRUE(PumpUntil([&] { return frame->m_sound->Position().repetition >= 1; }));
    const int from = int(LogTexts(frame).size());
    wxCommandEvent reload(wxEVT_BUTTON, ID_RELOAD);
    frame->GetEventHandler()->ProcessEvent(reload);
    ASSERT_TRUE(WaitForLog(kRunFinished, 30000, from));
    // The automatic play after the analysis ends by itself, after one repetition.
    ASSERT_TRUE(PumpUntil([&] { return !SoundPlayer::IsPlaying(); })) << "the play ended";
    EXPECT_FALSE(frame->m_refreshTimer->IsRunning());
    EXPECT_TRUE(frame->m_loopPlay);
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(ID_LOOP_PLAY));
    EXPECT_EQ(Shown(), script) << "listening mode shows the script at the end";

    // The learner's own play loops again.
    SendCommand(ID_PLAY);
    ASSERT_TRUE(PumpUntil([&] { return frame->m_sound->Position().repetition >= 1; }));
    EXPECT_TRUE(SoundPlayer::IsPlaying());
}

TEST_F(LoopTest, ANewRangeStopsTheLoop) {
    SetRange(0, 4000);
    frame->PlayRange();
    ASSERT_TRUE(PumpUntil([&] { return frame->m_sound->Position().repetition >= 1; }));
    frame->ProcStop(); // as the pointer does when a new range is begun
    EXPECT_FALSE(SoundPlayer::IsPlaying());
    EXPECT_EQ(Shown(), script);
    PumpEvents(100);
    EXPECT_FALSE(frame->m_refreshTimer->IsRunning());
}

// The status bar keeps the last score through the log lines that follow until another
// recording is loaded, and shows the practice controls that are on.
TEST_F(PlaybackTest, TheStatusBarKeepsTheLastScoreAndShowsASlowerSpeedAndTheLoop) {
    wxStatusBar* status = frame->GetStatusBar();
    const auto field = [&](int i) { return status->GetStatusText(i).utf8_string(); };
    EXPECT_EQ(field(kStatusPractice), "");
    EXPECT_EQ(field(kStatusScore), "");
    struct Step {
        int command;
        const char* shown;
    } steps[] = {{ID_SPEED_75, "速度 75%"},
                 {ID_LOOP_PLAY, "速度 75%・ループ"},
                 {ID_SPEED_100, "ループ"},
                 {ID_LOOP_PLAY, ""},
                 {ID_SPEED_50, "速度 50%"}};
    for (const Step& step : steps) {
        SendCommand(step.command);
        EXPECT_EQ(field(kStatusPractice), step.shown) << step.command;
    }

    frame->m_decttext->ChangeValue("the");
    SendCommand(ID_CHECK_DICTATION);
    const std::vector<std::string> lines = LogTexts(frame);
    ASSERT_GE(lines.size(), 2u);
    const std::string score = lines[lines.size() - 2]; // before why the others were missed
    ASSERT_EQ(score.rfind("正解 ", 0), 0u) << score;
    EXPECT_EQ(field(kStatusScore), score);
    for (int id : {ID_LOOP_PLAY, ID_LOOP_PLAY, ID_SPEED_100, ID_SPEED_90})
        SendCommand(id); // a line each in the log
    SetRange(0, 2000);
    frame->PlayRange();
    frame->StopSound();
    EXPECT_EQ(field(kStatusScore), score);
    EXPECT_EQ(field(kStatusPractice), "速度 90%");

    LoadFile(SORVANTA_TEST_DATA "/tone_440.wav"); // the next exercise
    EXPECT_EQ(field(kStatusScore), "");
    EXPECT_EQ(field(kStatusPractice), "速度 90%") << "the controls stay as they are";
}

} // namespace
