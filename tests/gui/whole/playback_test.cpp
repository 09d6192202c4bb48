// Playback of the loaded phrase: what reaches the audio driver, the timers, the play line
// that follows the frames the device consumed (or the clock without a device), the listening
// mode, and recordings too low to play.
#include "PlaybackFixture.h"

#include <SDL.h>

#include "core/analysis/CWorkMemory.h"
#include "core/canvas/CanvasArithmetic.h"
#include "core/playback/PlayTiming.h"
#include "gui/frame/MyFrame.h"
#include "gui/canvas/myCanvasPanel.h"
#include "GuiTestUtil.h"
#include "gui/ShiftJisText.h"
#include "platform/SoundPlayer.h"
#include "core/wave/CWavPara.h"

namespace {

TEST_F(PlaybackTest, SamplesReachingTheDriverAreThoseOfThePlayRange) {
    const int start = 1000, length = 6000;
    SetRange(start, length);
    frame->PlayRange();
    ASSERT_TRUE(SoundPlayer::IsPlaying()) << SoundPlayer::DeviceError();
    const int16_t* expected = frame->m_wavePara->m_playBuffer + frame->m_wavePara->m_position;
    // The driver writes a buffer about every millisecond; allow a loaded machine much longer.
    for (int waited = 0;
         waited < 5000 && AudioWrittenFrom(expected + start, 64).size() < size_t(length);
         waited += 20)
        PumpEvents(20);
    frame->StopSound();

    const std::vector<int16_t> written = AudioWrittenFrom(expected + start, 64);
    ASSERT_GE(written.size(), size_t(length));
    EXPECT_TRUE(std::equal(written.begin(), written.begin() + length, expected + start));
    EXPECT_FALSE(std::equal(written.begin(), written.begin() + length, expected));
}

// The column of the play line at a sample, as the upper canvas draws it.
int ColumnOf(myCanvasPanel* canvas, int sample) {
    return PlayLineColumn(sample, canvas->m_camvasBitmap->GetWidth(), canvas->m_waveCount);
}

TEST_F(PlaybackTest, TimersFollowTheRangeAndTheLineReachesItsEndWithTheSound) {
    const int rate = frame->m_wavePara->m_sampleFreq;
    ASSERT_EQ(rate, 22050);
    struct Case {
        int start, length, restMs;
    } cases[] = {
        {0, rate / 2, 500}, // half a second
        {100, 10, 0},       // under a millisecond
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        SetRange(c.start, c.length);
        frame->PlayRange();
        EXPECT_EQ(frame->m_refreshTimer->GetInterval(), kPlayTickMs);
        EXPECT_FALSE(frame->m_refreshTimerStreamPlay->IsRunning()) << "the device says the end";
        EXPECT_EQ(frame->m_playRestMs, c.restMs);
        EXPECT_EQ(frame->m_playPos, c.start);
        frame->m_refreshTimer->Stop();
        frame->m_refreshTimerStreamPlay->Stop();

        ASSERT_TRUE(WaitForSoundEnd());
        Tick();
        const int end = c.start + c.length;
        EXPECT_EQ(frame->m_playPos, end);
        EXPECT_EQ(frame->m_playRestMs, 0);
        EXPECT_NEAR(upper->m_lineX, ColumnOf(upper, end), 1) << "the line stands at the end";
        EXPECT_FALSE(frame->m_refreshTimer->IsRunning()) << "the line stops with the sound";
        EXPECT_TRUE(frame->m_refreshTimerStreamPlay->IsRunning()) << "the end comes";
        EXPECT_EQ(frame->m_refreshTimerStreamPlay->GetInterval(), 100);

        wxTimerEvent endTimer(*frame->m_refreshTimerStreamPlay);
        frame->OnPlayEnd(endTimer);
        EXPECT_EQ(upper->m_lineX, 0) << "the line is erased";
        EXPECT_EQ(frame->m_playPos, 0);
    }
}

// With a driver that takes a buffer every 10 ms (about twice as fast as the sound plays),
// every tick puts the line between the columns of the frames the device had played just
// before and just after it; at 50 % two output frames stand for one recording sample.
TEST_F(PlaybackTest, TheLineTracksTheFramesTheDevicePlayed) {
    setenv("SDL_DISKAUDIODELAY", "10", 1);
    const int start = 2000, length = frame->m_wavePara->m_sampleFreq;
    for (auto [speedCommand, speed] : {std::pair{ID_SPEED_100, 100}, std::pair{ID_SPEED_50, 50}}) {
        SCOPED_TRACE(speed);
        SendCommand(speedCommand);
        SetRange(start, length);
        PlayWithManualTicks();
        const auto columnAt = [&](int64_t consumed) {
            return ColumnOf(upper, start + int(std::min<int64_t>(consumed * speed / 100, length)));
        };
        int ticks = 0;
        for (; ticks < 200 && !frame->m_sound->Position().ended; ++ticks) {
            PumpEvents(20);
            const int64_t before = frame->m_sound->PlayedFrames();
            Tick();
            const int64_t after = frame->m_sound->PlayedFrames();
            ASSERT_GE(upper->m_lineX, columnAt(before) - 1) << "tick " << ticks;
            ASSERT_LE(upper->m_lineX, columnAt(after) + 1) << "tick " << ticks;
        }
        EXPECT_GT(ticks, 10);
        Tick();
        EXPECT_NEAR(upper->m_lineX, ColumnOf(upper, start + length), 1);
        frame->StopSound();
    }
}

// The first sample to the last one that is not silence.
size_t SoundSpan(const std::vector<int16_t>& samples) {
    const auto sound = [](int16_t v) { return v != 0; };
    const auto first = std::find_if(samples.begin(), samples.end(), sound);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), sound);
    return first == samples.end() ? 0 : size_t(last.base() - first);
}

// A device that plays at less than half the sound's pace (a buffer each 25 ms), as one that
// starts late or an audio server under load would: the play and listening mode's script
// wait for its last sample, however long the clock says the range lasts.
TEST_F(PlaybackTest, ThePlayEndsWhenTheDeviceHasPlayedItsLastSample) {
    setenv("SDL_DISKAUDIODELAY", "25", 1);
    const std::string script = FromShiftJis(frame->m_script).utf8_string();
    ASSERT_FALSE(script.empty());
    LoadFile(SORVANTA_TEST_DATA "/tone_440.wav");
    ASSERT_EQ(frame->m_wavePara->m_sampleFreq, 44100);
    const int length = 44100 / 4; // a quarter of a second of tone up to the range's end
    frame->m_hearingOrDictChoice->SetSelection(1);
    for (auto [command, speed] : {std::pair{ID_SPEED_100, 100}, std::pair{ID_SPEED_50, 50}}) {
        SCOPED_TRACE(speed);
        SendCommand(command);
        SendCommand(ID_SHOW_SCRIPT);
        SetRange(0, length);
        frame->PlayRange();
        ASSERT_EQ(Shown(), "");
        ASSERT_TRUE(PumpUntil([&] { return Shown() == script; }, 30000));
        EXPECT_FALSE(SoundPlayer::IsPlaying()) << "the device is let go at the end";
        EXPECT_EQ(upper->m_lineX, 0);
        const double expected = double(length) * 100 / speed;
        EXPECT_NEAR(double(SoundSpan(AudioWritten())), expected, expected * 0.02);
    }
}

TEST_F(PlaybackTest, LiveSliceFollowsThePositionInTheSliceView) {
    myCanvasPanel* lower = frame->m_canvasPanel;
    frame->reportAfterLoad(); // back to the slice view
    ASSERT_EQ(lower->m_viewKind, 1);
    const std::vector<double> first(lower->m_sliceData, lower->m_sliceData + lower->m_sliceCount);
    setenv("SDL_DISKAUDIODELAY", "10", 1); // a buffer each 10 ms: the range lasts 0.6 s
    SetRange(0, frame->m_workPara->m_excutionSize);
    PlayWithManualTicks();
    for (int i = 0; i < 6; ++i) {
        PumpEvents(10); // the device takes sound meanwhile
        Tick();
    }
    EXPECT_GT(frame->m_playPos, 0);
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
    frame->PlayRange();
    EXPECT_EQ(noDeviceLines(), 1) << "said once";

    // The line follows the time that has passed since the play began.
    const int rate = frame->m_wavePara->m_sampleFreq;
    const wxLongLong before = wxGetLocalTimeMillis();
    PlayWithManualTicks();
    const wxLongLong started = wxGetLocalTimeMillis();
    PumpEvents(200);
    // At least the time surely passed since the play began; 2 ms for the two clocks' whole
    // milliseconds.
    const long surelyMs = (wxGetLocalTimeMillis() - started).ToLong() - 2;
    Tick();
    const long elapsedMs = (wxGetLocalTimeMillis() - before).ToLong();
    EXPECT_GE(frame->m_playPos, surelyMs * rate / 1000);
    EXPECT_LE(frame->m_playPos, std::min<long>(elapsedMs * rate / 1000 + 1, 5000));
    // And the end comes when the clock has run through the range.
    ASSERT_TRUE(WaitForSoundEnd());
    Tick();
    EXPECT_TRUE(frame->m_refreshTimerStreamPlay->IsRunning());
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
