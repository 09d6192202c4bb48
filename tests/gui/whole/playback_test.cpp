// Playback of the loaded phrase: what reaches the audio driver, the position timer's
// arithmetic, the listening mode, and recordings too low to play.
#include "whole_program_fixture.h"

#include <SDL.h>

#include "core/analysis/CWorkMemory.h"
#include "gui/frame/MyFrame.h"
#include "gui/canvas/myCanvasPanel.h"
#include "gui_test_util.h"
#include "gui/ShiftJisText.h"
#include "platform/SoundPlayer.h"
#include "core/wave/CWavPara.h"

namespace {

class PlaybackTest : public WholeProgramTest {
protected:
    void SetUp() override {
        WholeProgramTest::SetUp();
        StartUpAndWait();
        frame->StopSound();
        upper = frame->m_canvasPanelUp;
    }
    void SetRange(int start, int length) {
        upper->m_playStart = start;
        upper->m_playLength = length;
    }
    // Plays, then takes the timers over so that each tick is driven by the test.
    void PlayWithManualTicks() {
        frame->PlayRange();
        frame->m_refreshTimer->Stop();
        frame->m_refreshTimerStreamPlay->Stop();
    }
    void Tick() {
        wxTimerEvent tick(*frame->m_refreshTimer);
        frame->OnPlayTick(tick);
    }
    void SendCommand(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
    }
    std::string Shown() { return frame->m_postext->GetValue().utf8_string(); }
    myCanvasPanel* upper = nullptr;
};

TEST_F(PlaybackTest, SamplesReachingTheDriverAreThoseOfThePlayRange) {
    const int start = 1000, length = 6000;
    SetRange(start, length);
    frame->PlayRange();
    ASSERT_TRUE(SoundPlayer::IsPlaying()) << SoundPlayer::DeviceError();
    // The driver writes a buffer about every millisecond; allow a loaded machine much longer.
    for (int waited = 0; waited < 5000 && AudioWritten().size() < size_t(length); waited += 20)
        PumpEvents(20);
    frame->StopSound();

    const std::vector<int16_t> written = AudioWritten();
    ASSERT_GE(written.size(), size_t(length));
    const int16_t* expected = frame->m_wavePara->m_playBuffer + frame->m_wavePara->m_position;
    EXPECT_TRUE(std::equal(written.begin(), written.begin() + length, expected + start));
    EXPECT_FALSE(std::equal(written.begin(), written.begin() + length, expected));
}

TEST_F(PlaybackTest, PositionTimerStepsAndEndsOnTheTenthTickOfHalfASecond) {
    const int rate = frame->m_wavePara->m_sampleFreq;
    ASSERT_EQ(rate, 22050);
    const int length = rate / 2; // 500 ms
    SetRange(0, length);
    frame->PlayRange();
    EXPECT_EQ(frame->m_refreshTimer->GetInterval(), 47);
    EXPECT_EQ(frame->m_refreshTimerStreamPlay->GetInterval(), 600);
    frame->m_refreshTimer->Stop();
    frame->m_refreshTimerStreamPlay->Stop();
    EXPECT_EQ(frame->m_playRestMs, 500);
    EXPECT_EQ(frame->m_playStep, length / 11);

    for (int tick = 1; tick <= 9; ++tick) {
        Tick();
        EXPECT_EQ(frame->m_playPos, tick * (length / 11));
        EXPECT_EQ(frame->m_playRestMs, 500 - 50 * tick);
    }
    EXPECT_GT(upper->m_lineX, 0) << "the line is drawn";
    Tick();
    EXPECT_EQ(frame->m_playRestMs, 0);
    EXPECT_EQ(frame->m_playPos, 0);
    EXPECT_EQ(frame->m_playStep, 0);
    EXPECT_EQ(upper->m_lineX, 0) << "the line is erased";
}

TEST_F(PlaybackTest, RangeUnderOneMillisecondEndsOnTheFirstTickWithoutALine) {
    SetRange(100, 10);
    frame->PlayRange();
    EXPECT_EQ(frame->m_refreshTimerStreamPlay->GetInterval(), 100);
    frame->m_refreshTimer->Stop();
    frame->m_refreshTimerStreamPlay->Stop();
    EXPECT_EQ(frame->m_playRestMs, 0);
    EXPECT_EQ(frame->m_playStep, 10);
    Tick();
    EXPECT_EQ(upper->m_lineX, 0);
    EXPECT_EQ(frame->m_playStep, 0);
}

TEST_F(PlaybackTest, LiveSliceFollowsThePositionInTheSliceView) {
    myCanvasPanel* lower = frame->m_canvasPanel;
    frame->reportAfterLoad(); // back to the slice view
    ASSERT_EQ(lower->m_viewKind, 1);
    const std::vector<double> first(lower->m_sliceData, lower->m_sliceData + lower->m_sliceCount);
    SetRange(0, frame->m_workPara->m_excutionSize);
    PlayWithManualTicks();
    for (int i = 0; i < 6; ++i)
        Tick();
    ASSERT_EQ(lower->m_viewKind, 1);
    const std::vector<double> later(lower->m_sliceData, lower->m_sliceData + lower->m_sliceCount);
    EXPECT_NE(first, later);
}

TEST_F(PlaybackTest, ListeningModeHidesTheScriptWhilePlayingAndShowsItAtTheEnd) {
    const std::string script = FromShiftJis(frame->m_script).utf8_string();
    const std::string translation = FromShiftJis(frame->m_translation).utf8_string();
    ASSERT_FALSE(script.empty());
    frame->m_hearingOrDictChoice->SetSelection(1);
    SendCommand(ID_SHOW_SCRIPT);
    EXPECT_EQ(Shown(), script);

    SetRange(0, 5000);
    PlayWithManualTicks();
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(frame->m_scriptShown);

    SendCommand(ID_SHOW_TRANSLATION);
    EXPECT_EQ(Shown(), translation);
    wxTimerEvent end(*frame->m_refreshTimerStreamPlay);
    frame->OnPlayEnd(end);
    EXPECT_EQ(Shown(), script) << "the script replaces the translation at the end";
    EXPECT_TRUE(frame->m_scriptShown);
}

TEST_F(PlaybackTest, DictationModeLeavesTheScriptLineAlone) {
    frame->m_postext->ChangeValue("typed before");
    SetRange(0, 5000);
    frame->PlayRange();
    frame->StopSound();
    wxTimerEvent end(*frame->m_refreshTimerStreamPlay);
    frame->OnPlayEnd(end);
    EXPECT_EQ(Shown(), "typed before");
}

TEST_F(PlaybackTest, WithoutAnAudioDeviceOneLineIsLoggedAndTheTimersStillRun) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO); // the next play starts audio afresh, without a driver
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SetRange(0, 5000);
    const auto noDeviceLines = [&] {
        int count = 0;
        for (const std::string& line : LogTexts(frame))
            count += line.rfind("音声デバイスを開けません", 0) == 0;
        return count;
    };
    frame->PlayRange();
    EXPECT_EQ(noDeviceLines(), 1);
    EXPECT_TRUE(frame->m_refreshTimer->IsRunning());
    EXPECT_TRUE(frame->m_refreshTimerStreamPlay->IsRunning());
    frame->PlayRange();
    EXPECT_EQ(noDeviceLines(), 1) << "said once";
    frame->StopSound();
}

TEST_F(WholeProgramTest, AnEightKilohertzRecordingIsAnalysedButNeverPlays) {
    LoadFile(MakeWav("low.wav", "-r 8000 -b 16 -c 1", "synth 2 sine 300 vol 0.5"));
    EXPECT_TRUE(LogHas(frame, "too low SamplFreq to play sound."));
    frame->startRun();
    ASSERT_TRUE(WaitForLog(kRunFinished));
    PumpEvents(50);
    EXPECT_EQ(frame->m_canvasPanel->m_viewKind, 2);
    EXPECT_FALSE(SoundPlayer::IsPlaying());
    EXPECT_FALSE(frame->m_refreshTimer->IsRunning());

    wxCommandEvent play(wxEVT_MENU, ID_PLAY);
    frame->GetEventHandler()->ProcessEvent(play);
    EXPECT_FALSE(SoundPlayer::IsPlaying());
    EXPECT_FALSE(frame->m_refreshTimer->IsRunning());
}

} // namespace
