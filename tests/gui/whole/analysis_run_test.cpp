// The analysis run: cancel, a run after a failed load, refused recordings, closing the
// window during a run.
#include "WholeProgramFixture.h"

#include <wx/progdlg.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/RunResult.h"
#include "gui/MyWorkerThread.h"
#include "gui/RunState.h"
#include "gui/MyApp.h"
#include "gui/frame/MyFrame.h"
#include "gui/canvas/myCanvasPanel.h"
#include "GuiTestUtil.h"
#include "platform/SoundPlayer.h"
#include "core/wave/CWavPara.h"

namespace {

wxImage LowerPicture(MyFrame* frame) {
    return frame->m_canvasPanel->m_camvasBitmap->ConvertToImage();
}

bool SamePicture(const wxImage& a, const wxImage& b) {
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

TEST_F(WholeProgramTest, CancelDuringARunLogsTheInterruptionAndShowsNothingNew) {
    StartUpAndWait();
    frame->StopSound();
    const wxImage before = LowerPicture(frame);
    const int linesBefore = int(frame->m_lboxLog->GetCount());

    frame->ProcTimeFrequency();
    ASSERT_NE(frame->m_dlgProgress, nullptr);
    wxWindow* cancel = frame->m_dlgProgress->FindWindow(wxID_CANCEL);
    ASSERT_NE(cancel, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(cancel);
    cancel->GetEventHandler()->ProcessEvent(click);

    ASSERT_TRUE(WaitForLog(kRunInterrupted));
    PumpEvents(50);
    EXPECT_EQ(LogIndex(kRunFinished, linesBefore), -1);
    EXPECT_EQ(frame->m_dlgProgress, nullptr);
    EXPECT_TRUE(SamePicture(before, LowerPicture(frame)));
    EXPECT_FALSE(SoundPlayer::IsPlaying());

    // The run lock was given back: the next run goes through.
    const int linesAfterCancel = int(frame->m_lboxLog->GetCount());
    frame->ProcTimeFrequency();
    EXPECT_TRUE(WaitForLog(kRunFinished, 30000, linesAfterCancel));
}

// The dialog is only asked about Cancel when the percentage moves; a press after the last
// move, while the worker finishes its last frames and pauses, still interrupts the run. The
// press is made as the window takes the last percentage, before it can see the end event,
// however late the machine's load lets the window run.
TEST_F(WholeProgramTest, CancelAfterTheLastPercentageStillInterruptsTheRun) {
    StartUpAndWait();
    frame->StopSound();
    const int frames = frame->m_workPara->m_repeatTimes;
    ASSERT_GT(frames, 1);
    const int lastPercent = 100 * (frames - 1) / frames;
    bool pressed = false;
    frame->Bind(
        wxEVT_THREAD,
        [&](wxThreadEvent& event) {
            if (event.GetInt() != lastPercent || pressed) {
                event.Skip();
                return;
            }
            frame->OnRunEvent(event);
            ASSERT_NE(frame->m_dlgProgress, nullptr);
            ASSERT_EQ(frame->m_lastProgress, lastPercent);
            wxWindow* cancel = frame->m_dlgProgress->FindWindow(wxID_CANCEL);
            ASSERT_NE(cancel, nullptr);
            wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
            click.SetEventObject(cancel);
            cancel->GetEventHandler()->ProcessEvent(click);
            pressed = true;
        },
        ID_RUN_EVENT);
    const int linesBefore = int(frame->m_lboxLog->GetCount());

    frame->ProcTimeFrequency();
    ASSERT_TRUE(WaitForLog(kRunInterrupted, 30000, linesBefore));
    EXPECT_TRUE(pressed);
    EXPECT_EQ(LogIndex(kRunFinished, linesBefore), -1);
    EXPECT_EQ(frame->m_dlgProgress, nullptr);
    EXPECT_FALSE(SoundPlayer::IsPlaying());
}

// The worker posts every percentage once, in order, and has made the level maps and the
// tracks (from this run's power maps) by the time its end event reaches the window.
TEST_F(WholeProgramTest, TheWorkerPostsEachPercentageOnceAndEndsWithMapsAndTracksMade) {
    StartUpAndWait();
    frame->StopSound();
    CWorkMemory& work = *frame->m_workPara;
    const int frames = work.m_repeatTimes;
    const long long mapSize = static_cast<long long>(frames) * (work.m_ssftSize / 2);
    std::fill(work.m_wideDbMap, work.m_wideDbMap + mapSize, 1.0); // not a level
    std::fill(work.m_winDbMap, work.m_winDbMap + mapSize, 1.0);
    std::fill(work.m_pitchTrack, work.m_pitchTrack + frames, -1.0);

    std::vector<int> posted;
    CWorkMemory expected;
    ASSERT_EQ(expected.setSizes(work.m_ssftSize, work.m_totalLength, 0, work.m_interval, frames),
              0);
    bool endSeen = false;
    frame->Bind(
        wxEVT_THREAD,
        [&](wxThreadEvent& event) {
            event.Skip();
            if (event.GetInt() >= 0) {
                posted.push_back(event.GetInt());
                return;
            }
            endSeen = true;
            std::copy(work.m_winPowerMap, work.m_winPowerMap + mapSize, expected.m_winPowerMap);
            std::copy(work.m_widePowerMap, work.m_widePowerMap + mapSize, expected.m_widePowerMap);
            FinishRun(expected, frame->m_wavePara->m_sampleFreq);
        },
        ID_RUN_EVENT);
    const int linesBefore = int(frame->m_lboxLog->GetCount());
    frame->ProcTimeFrequency();
    ASSERT_TRUE(WaitForLog(kRunFinished, 30000, linesBefore));
    ASSERT_TRUE(endSeen);

    std::vector<int> percentages;
    for (int i = 0; i < frames; ++i)
        if (percentages.empty() || percentages.back() != 100 * i / frames)
            percentages.push_back(100 * i / frames);
    EXPECT_EQ(posted, percentages);
    EXPECT_TRUE(std::equal(work.m_wideDbMap, work.m_wideDbMap + mapSize, expected.m_wideDbMap));
    EXPECT_TRUE(std::equal(work.m_winDbMap, work.m_winDbMap + mapSize, expected.m_winDbMap));
    EXPECT_TRUE(std::equal(work.m_pitchTrack, work.m_pitchTrack + frames, expected.m_pitchTrack));
    EXPECT_TRUE(std::equal(work.m_powerTrack, work.m_powerTrack + frames, expected.m_powerTrack));
    EXPECT_EQ(frame->m_canvasPanel->m_trackPitch, work.m_pitchTrack);
    EXPECT_EQ(frame->m_canvasPanel->m_mapData, work.m_wideDbMap) << "the wideband map is shown";
}

TEST_F(WholeProgramTest, ATwentyFourBitRecordingLogsTwoLinesAndTheRunAfterItShowsNothingNew) {
    StartUpAndWait();
    frame->StopSound();
    const wxImage before = LowerPicture(frame);

    LoadFile(MakeWav("deep.wav", "-r 44100 -b 24 -c 1", "synth 1 sine 440"));
    const int failed = LogIndex("ファイルの読み込みに失敗しました。");
    ASSERT_GE(failed, 0);
    EXPECT_EQ(LogTexts(frame)[failed + 1], "wavファイルの量子化数は16になるようにしてください。");

    // The work memory still holds the previous recording; the new one has no sample rate.
    frame->startRun();
    ASSERT_TRUE(WaitForLog(kNothingToAnalyse));
    PumpEvents(50);
    EXPECT_EQ(frame->m_dlgProgress, nullptr);
    EXPECT_TRUE(SamePicture(before, LowerPicture(frame)));
    EXPECT_FALSE(frame->m_refreshTimer->IsRunning());
}

TEST_F(WholeProgramTest, ARecordingWithoutASampleRateLeavesNoPictureOfFreedBuffers) {
    StartUpAndWait();
    frame->StopSound();
    std::string bytes = folder.Read("today.wav");
    bytes.replace(24, 4, std::string(4, '\0')); // sample rate 0
    folder.Write("norate.wav", bytes);

    LoadFile(folder.File("norate.wav"));
    EXPECT_TRUE(LogHas(frame, "パラメータに不整合がありました。"));
    for (myCanvasPanel* canvas : {frame->m_canvasPanelUp, frame->m_canvasPanel}) {
        EXPECT_EQ(canvas->m_waveData, nullptr);
        EXPECT_EQ(canvas->m_mapData, nullptr);
        EXPECT_EQ(canvas->m_trackPitch, nullptr);
        EXPECT_EQ(canvas->m_viewKind, 0);
        EXPECT_FALSE(canvas->m_mouseEnabled);
    }
    frame->SetSize(frame->GetSize() + wxSize(50, 50));
    PumpEvents(100);
    frame->ProcRedraw(); // nothing to draw from
    frame->startRun();
    EXPECT_TRUE(WaitForLog(kNothingToAnalyse));
}

TEST_F(WholeProgramTest, TooShortAndStereoRecordings) {
    LoadFile(MakeWav("short.wav", "-r 44100 -b 16 -c 1", "synth 0.05 sine 440"));
    EXPECT_TRUE(LogHas(frame, "data length not enough."));
    EXPECT_EQ(frame->m_workPara->m_repeatTimes, 0) << "nothing was sized";
    frame->startRun();
    EXPECT_TRUE(WaitForLog(kNothingToAnalyse));

    LoadFile(MakeWav("stereo.wav", "-r 44100 -b 16 -c 2", "synth 1 sine 440 sine 880"));
    EXPECT_EQ(frame->m_wavePara->m_channelCount, 2);
    EXPECT_EQ(frame->m_canvasPanel->m_viewKind, 1) << "loaded: the slice view is shown";
    frame->startRun();
    EXPECT_TRUE(WaitForLog(kRunFinished));
}

// A worker ends (and is destroyed) a moment after posting its end event, so the next run
// may already have started by then: the window must keep waiting for the new worker.
TEST_F(WholeProgramTest, AnEndingWorkerLeavesTheNextRunsWorkerInPlace) {
    RunState& state = frame->m_runState;
    MyWorkerThread* previous = new MyWorkerThread(frame, state, *frame->m_workPara, 0, 0.0, 0);
    MyWorkerThread* next = new MyWorkerThread(frame, state, *frame->m_workPara, 0, 0.0, 0);
    state.Start(next);
    delete previous; // what the previous worker's thread does as it ends
    EXPECT_TRUE(state.HasWorker());
    delete next;
    EXPECT_FALSE(state.HasWorker());
}

TEST_F(WholeProgramTest, ClosingTheWindowDuringARunEndsCleanly) {
    LoadFile(MakeWav("long.wav", "-r 44100 -b 16 -c 1", "synth 10 pinknoise vol 0.3"));
    frame->startRun();
    ASSERT_NE(frame->m_dlgProgress, nullptr);
    frame->Close(true);
    PumpEvents(400);
    frame = nullptr; // destroyed by the close
    // The lock is recursive: only another thread can tell whether it is still held.
    bool free = false;
    std::thread other([&] {
        free = wxGetApp().m_runLock.TryEnter();
        if (free)
            wxGetApp().m_runLock.Leave();
    });
    other.join();
    EXPECT_TRUE(free) << "the run lock was given back";
}

} // namespace
