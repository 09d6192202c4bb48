// Reloading the day's phrase on the real main window under Xvfb, against the local phrase
// site serving a 10 s, 44,100 Hz recording: the whole reload from the reload button to the
// spectrogram on screen, and each of its stages on its own.
// Times are wall-clock (manual time); counters in ms are averages over the iterations.
#include <benchmark/benchmark.h>

#include <wx/evtloop.h>
#include <wx/progdlg.h>
#include <wx/wx.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/FrameAnalysis.h"
#include "core/analysis/LevelMaps.h"
#include "core/analysis/Tracks.h"
#include "gui/frame/MyFrame.h"
#include "gui/canvas/myCanvasPanel.h"
#include "GuiTestUtil.h"
#include "platform/PhraseUrls.h"
#include "platform/Download.h"
#include "platform/SoundPlayer.h"
#include "platform/ToolRunner.h"
#include "ReloadBenchSupport.h"
#include "core/wave/CWavPara.h"

namespace {

constexpr int kWidebandMap = 2; // the lower canvas's map choice after a run

std::string FolderFile(const char* name) {
    return BenchWindow().Folder().File(name);
}

wxString FolderPath(const char* name) {
    return wxString(FolderFile(name).c_str(), *wxConvFileName);
}

// As the frame downloads: its windows disabled, repainting while it waits.
int DownloadAsTheFrameDoes(const std::string& url, const std::string& path) {
    wxWindowDisabler disabler;
    return DownloadToFile(url, path, [] {
        if (wxEventLoopBase* active = wxEventLoopBase::GetActive())
            active->YieldFor(wxEVT_CATEGORY_UI);
    });
}

long RunNkf() {
    return RunTool(FolderPath("nkf"), {"-s", "--overwrite", FolderPath("today.html")});
}

long RunLame() {
    return RunTool(FolderPath("lame"),
                   {"--decode", FolderPath("today.mp3"), FolderPath("today.wav")});
}

// 1. From the reload button to the spectrogram with its tracks on screen, pressed while the
// previous phrase plays (argument 1) or after it has stopped (0).
void WholeReload(benchmark::State& state) {
    const bool playing = state.range(0) != 0;
    PartTimes times(kReloadStages);
    for (auto _ : state) {
        if (playing)
            Frame()->PlayRange(); // the previous run started it; a benchmark before may not
        else
            Frame()->StopSound();
        std::vector<double> stages;
        if (!TimeOneReload(stages)) {
            state.SkipWithError("the reload did not end with the spectrogram on screen");
            break;
        }
        times.Add(state, stages);
    }
    times.Report(state);
}

// 2. The stages, each alone. Every iteration prepares what its stage needs (outside the time),
// then times the stage; either of them returns false on failure.
void TimeStage(benchmark::State& state, const std::function<bool()>& prepare,
               const std::function<bool()>& stage) {
    for (auto _ : state) {
        if (!prepare()) {
            state.SkipWithError("preparing the stage failed");
            break;
        }
        bool ok = false;
        state.SetIterationTime(SecondsOf([&] { ok = stage(); }));
        if (!ok) {
            state.SkipWithError("the stage failed");
            break;
        }
    }
}

bool Removed(const char* name) {
    std::remove(FolderFile(name).c_str());
    return true;
}

bool PageDownloaded() {
    return DownloadAsTheFrameDoes(PhrasePageUrl(), FolderFile("today.html")) == kDownloadOk;
}

bool RecordingDownloaded() {
    const std::string url = BenchWindow().Site().AudioUrl();
    return DownloadAsTheFrameDoes(url, FolderFile("today.mp3")) == kDownloadOk;
}

void PageDownload(benchmark::State& state) {
    TimeStage(
        state, [] { return Removed("today.html"); }, PageDownloaded);
}

void Nkf(benchmark::State& state) {
    TimeStage(state, PageDownloaded, [] { return RunNkf() == 0; });
}

void Mp3Download(benchmark::State& state) {
    TimeStage(
        state, [] { return Removed("today.mp3"); }, RecordingDownloaded);
    state.counters["bytes"] = static_cast<double>(BenchWindow().Site().TodaysPhrase().mp3.size());
}

void LameDecode(benchmark::State& state) {
    const bool downloaded = RecordingDownloaded();
    TimeStage(
        state, [&] { return downloaded && Removed("today.wav"); }, [] { return RunLame() == 0; });
}

// After a fetch, which leaves today.wav and the frame's path to it.
void LoadRecording(benchmark::State& state) {
    Frame()->StopSound();
    const bool fetched = Frame()->FetchTodaysPhrase();
    auto clearLog = [&] {
        Frame()->m_lboxLog->Clear();
        return fetched;
    };
    TimeStage(state, clearLog, [] {
        Frame()->LoadRecording();
        return Frame()->m_recordingReady;
    });
}

// startRun until its end event has been handled (the display and the start of playback
// included), split into the worker's part and the end handler's.
void Run(benchmark::State& state) {
    ReloadBenchWindow& window = BenchWindow();
    double worker = 0;
    double ending = 0;
    for (auto _ : state) {
        Frame()->StopSound();
        Frame()->m_lboxLog->Clear();
        window.ArmRunEnd();
        const BenchClock::time_point start = BenchClock::now();
        Frame()->startRun();
        BenchClock::time_point handled;
        if (!window.WaitForRunEnd(handled) || !LogHas(Frame(), kRunFinished)) {
            state.SkipWithError("the run did not finish");
            break;
        }
        state.SetIterationTime(SecondsBetween(start, handled));
        worker += SecondsBetween(start, window.RunEndArrival());
        ending += SecondsBetween(window.RunEndArrival(), handled);
    }
    state.counters["worker_ms"] = MsPerIteration(worker);
    state.counters["end_handler_ms"] = MsPerIteration(ending);
}

// What the end of a run shows, piece by piece: the level maps and the tracks (made by the
// worker before its end event), then on the GUI thread the spectrogram handed to the lower
// canvas, the tracks handed over, the repaint. Every iteration first analyses all frames
// again (outside its time).
void Display(benchmark::State& state) {
    MyFrame* frame = Frame();
    CWorkMemory& work = *frame->m_workPara;
    const CWavPara& wave = *frame->m_wavePara;
    myCanvasPanel* canvas = frame->m_canvasPanel;
    PartTimes times({"maps_ms", "tracks_ms", "hand_over_ms", "show_tracks_ms", "repaint_ms"});
    for (auto _ : state) {
        frame->StopSound();
        AnalyzeAllFrames(work, wave.m_noiseParameter);
        BenchWindow().ClearPaints();
        bool painted = false;
        const double m = SecondsOf([&] { finishMaps(work); });
        const double t = SecondsOf([&] { computeTracks(work, wave.m_sampleFreq); });
        const double h = SecondsOf([&] {
            canvas->SetSpectrogramScale(wave.m_sampleFreq, wave.m_freqLow, wave.m_freqHigh);
            canvas->SetSpectrogramData(work.m_wideDbMap, work.m_repeatTimes, work.m_ssftSize / 2,
                                       wave.m_sampleFreq, work.m_interval, wave.m_freqLow,
                                       wave.m_freqHigh, wave.m_dbMin, wave.m_dbMax);
            canvas->m_mapChoice = kWidebandMap;
        });
        const double s = SecondsOf([&] { frame->ShowTracks(canvas); });
        const double r =
            SecondsOf([&] { painted = RepaintNow(canvas, ShowsSpectrogramWithTracks); });
        if (!painted) {
            state.SkipWithError("the spectrogram with its tracks was not painted");
            break;
        }
        times.Add(state, {m, t, h, s, r});
    }
    times.Report(state);
}

// The run's progress dialog, made and destroyed as a run does, with one update between.
void ProgressDialog(benchmark::State& state) {
    PartTimes times({"open_ms", "close_ms"});
    for (auto _ : state) {
        wxProgressDialog* dialog = nullptr;
        const double o = SecondsOf([&] {
            dialog = new wxProgressDialog("Status dialog",
                                          "Wait until the calculation terminates or press [Cancel]",
                                          100, Frame(),
                                          wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_ELAPSED_TIME |
                                              wxPD_ESTIMATED_TIME | wxPD_REMAINING_TIME);
        });
        PumpFor(20);
        dialog->Update(50, wxEmptyString);
        PumpFor(20);
        const double c = SecondsOf([&] { delete dialog; });
        PumpFor(20);
        times.Add(state, {o, c});
    }
    times.Report(state);
}

// The first step of a reload while the phrase plays: stopping the sound (the device closed)
// and, separately, the frame's whole StopSound.
void StopWhilePlaying(benchmark::State& state) {
    MyFrame* frame = Frame();
    double device = 0;
    for (auto _ : state) {
        frame->PlayRange();
        PumpFor(50);
        const double d = SecondsOf([] { SoundPlayer::Stop(); });
        frame->PlayRange();
        PumpFor(50);
        state.SetIterationTime(SecondsOf([&] { frame->StopSound(); }));
        device += d;
    }
    state.counters["device_stop_ms"] = MsPerIteration(device);
}

} // namespace

BENCHMARK(PageDownload)->Apply(Timed)->MinTime(0.2);
BENCHMARK(Nkf)->Apply(Timed)->MinTime(0.2);
BENCHMARK(Mp3Download)->Apply(Timed)->MinTime(0.2);
BENCHMARK(LameDecode)->Apply(Timed)->MinTime(0.2);
BENCHMARK(LoadRecording)->Apply(Timed)->MinTime(0.2);
BENCHMARK(Run)->Apply(Timed)->Iterations(2);
BENCHMARK(Display)->Apply(Timed)->MinTime(0.2);
BENCHMARK(ProgressDialog)->Apply(Timed)->Iterations(4);
BENCHMARK(StopWhilePlaying)->Apply(Timed)->Iterations(4);
BENCHMARK(WholeReload)->Apply(Timed)->Iterations(2)->ArgName("playing")->Arg(1)->Arg(0);
