// Reloading the day's phrase on the real main window under Xvfb, against the local phrase
// site serving a 10 s, 44,100 Hz recording: the whole reload from the reload button to the
// spectrogram on screen, each of its stages on its own, the live slice of a play tick, and
// the longest pause in the lower canvas's repainting while the phrase is fetched.
// Times are wall-clock (manual time); counters in ms are averages over the iterations.
#include <benchmark/benchmark.h>

#include <glib.h>
#include <wx/evtloop.h>
#include <wx/progdlg.h>
#include <wx/wx.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "analysis/CWorkMemory.h"
#include "analysis/FrameAnalysis.h"
#include "analysis/SpectrogramMaps.h"
#include "app/main.h"
#include "canvas/myCanvasPanel.h"
#include "gui_test_util.h"
#include "phrase/PhraseUrls.h"
#include "platform/Download.h"
#include "platform/SoundPlayer.h"
#include "platform/ToolRunner.h"
#include "playback/PlayTiming.h"
#include "reload_bench_window.h"
#include "wave/CWavPara.h"

namespace {

const char* const kRunFinished = "時間-周波数表示処理を終了しました。";
constexpr int kSpectrogramView = 2;
constexpr int kWidebandMap = 2; // the lower canvas's map choice after a run

constexpr int kSliceView = 1;
constexpr int kPaintPokeMs = 20;

bool ShowsSpectrogramWithTracks(const CanvasPaint& paint) {
    return paint.viewKind == kSpectrogramView && paint.tracks;
}

bool ShowsSlice(const CanvasPaint& paint) {
    return paint.viewKind == kSliceView;
}

using benchmark::Counter;

MyFrame* Frame() {
    return BenchWindow().Frame();
}

std::string FolderFile(const char* name) {
    return BenchWindow().Folder().File(name);
}

wxString FolderPath(const char* name) {
    return wxString(FolderFile(name).c_str(), *wxConvFileName);
}

double SecondsOf(const std::function<void()>& work) {
    const BenchClock::time_point start = BenchClock::now();
    work();
    return SecondsBetween(start, BenchClock::now());
}

Counter MsPerIteration(double seconds) {
    return Counter(seconds * 1000.0, Counter::kAvgIterations);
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

// Repaints the canvas and waits until the paint has happened.
bool RepaintNow(myCanvasPanel* canvas, bool (*wanted)(const CanvasPaint&)) {
    const BenchClock::time_point since = BenchClock::now();
    canvas->Refresh();
    canvas->Update();
    BenchClock::time_point painted;
    return BenchWindow().WaitForPaint(wanted, since, painted);
}

void PumpFor(int milliseconds) {
    const BenchClock::time_point end = BenchClock::now() + std::chrono::milliseconds(milliseconds);
    while (BenchClock::now() < end) {
        ReloadBenchWindow::PumpOnce();
        wxMilliSleep(1);
    }
}

void PressReload() {
    wxCommandEvent press(wxEVT_BUTTON, ID_RELOAD);
    Frame()->ProcessWindowEvent(press);
}

// The stages of a whole reload in the order they happen, each timed up to the moment that
// ends it: a log line, the return of the button's handler or the run's end event. The last
// stage ends when the end handler has returned and the spectrogram has been painted.
const char* const kReloadStages[] = {
    "stop_ms",     // repaint, stop the sound, delete the day's files
    "page_ms",     // download the page, nkf, read it
    "mp3_ms",      // download the recording
    "lame_ms",     // decode it
    "load_ms",     // LoadRecording with its report and display, startRun's redraws
    "dialog_ms",   // the progress dialog and the worker's start
    "worker_ms",   // every frame, then the 200 ms pause
    "display_ms",  // level maps, spectrogram, tracks, repaint
    "playback_ms", // the start of playback
};
constexpr size_t kStageCount = sizeof(kReloadStages) / sizeof(kReloadStages[0]);
using StageTimes = std::array<double, kStageCount>;

// The log lines that end the stages before the button's handler returns.
const char* const kHandlerStageEnds[] = {
    "インターネットにアクセスしています",  " found.", "ファイルを取得しました", " を読み込みます。",
    "時間-周波数表示処理を開始しました。",
};

bool TimeOneReload(StageTimes& stages) {
    ReloadBenchWindow& window = BenchWindow();
    Frame()->m_lboxLog->Clear();
    window.Log().Clear();
    window.ClearPaints();
    window.ArmRunEnd();
    std::vector<BenchClock::time_point> ends = {BenchClock::now()};
    PressReload();
    const BenchClock::time_point handlerDone = BenchClock::now();
    BenchClock::time_point handled;
    BenchClock::time_point painted;
    BenchClock::time_point shown;
    if (!window.WaitForRunEnd(handled) ||
        !window.WaitForPaint(ShowsSpectrogramWithTracks, window.RunEndArrival(), painted) ||
        !window.Log().Find(kRunFinished, window.RunEndArrival(), shown))
        return false;
    for (const char* line : kHandlerStageEnds) {
        BenchClock::time_point at;
        if (!window.Log().Find(line, ends.back(), at))
            return false;
        ends.push_back(at);
    }
    ends.insert(ends.end(),
                {handlerDone, window.RunEndArrival(), shown, std::max(handled, painted)});
    for (size_t i = 0; i < kStageCount; ++i)
        stages[i] = SecondsBetween(ends[i], ends[i + 1]);
    return true;
}

// 1. From the reload button to the spectrogram with its tracks on screen, pressed while the
// previous phrase plays (argument 1) or after it has stopped (0).
void WholeReload(benchmark::State& state) {
    const bool playing = state.range(0) != 0;
    StageTimes sums{};
    for (auto _ : state) {
        if (playing)
            Frame()->PlayRange(); // the previous run started it; a benchmark before may not
        else
            Frame()->StopSound();
        StageTimes stages{};
        if (!TimeOneReload(stages)) {
            state.SkipWithError("the reload did not end with the spectrogram on screen");
            break;
        }
        double whole = 0;
        for (size_t i = 0; i < kStageCount; ++i) {
            whole += stages[i];
            sums[i] += stages[i];
        }
        state.SetIterationTime(whole);
    }
    for (size_t i = 0; i < kStageCount; ++i)
        state.counters[kReloadStages[i]] = MsPerIteration(sums[i]);
}

// 2. The stages, each alone; what a stage needs is prepared outside its time.
void PageDownload(benchmark::State& state) {
    const std::string path = FolderFile("today.html");
    for (auto _ : state) {
        std::remove(path.c_str());
        int status = 0;
        state.SetIterationTime(
            SecondsOf([&] { status = DownloadAsTheFrameDoes(PhrasePageUrl(), path); }));
        if (status != kDownloadOk) {
            state.SkipWithError("page download failed");
            break;
        }
    }
}

void Nkf(benchmark::State& state) {
    for (auto _ : state) {
        if (DownloadAsTheFrameDoes(PhrasePageUrl(), FolderFile("today.html")) != kDownloadOk) {
            state.SkipWithError("page download failed");
            break;
        }
        long exitCode = -1;
        state.SetIterationTime(SecondsOf([&] { exitCode = RunNkf(); }));
        if (exitCode != 0) {
            state.SkipWithError("nkf failed");
            break;
        }
    }
}

void Mp3Download(benchmark::State& state) {
    const std::string path = FolderFile("today.mp3");
    const std::string url = BenchWindow().Site().AudioUrl();
    for (auto _ : state) {
        std::remove(path.c_str());
        int status = 0;
        state.SetIterationTime(SecondsOf([&] { status = DownloadAsTheFrameDoes(url, path); }));
        if (status != kDownloadOk) {
            state.SkipWithError("recording download failed");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(BenchWindow().Site().TodaysPhrase().mp3.size());
}

void LameDecode(benchmark::State& state) {
    if (DownloadAsTheFrameDoes(BenchWindow().Site().AudioUrl(), FolderFile("today.mp3")) !=
        kDownloadOk) {
        state.SkipWithError("recording download failed");
        return;
    }
    for (auto _ : state) {
        std::remove(FolderFile("today.wav").c_str());
        long exitCode = -1;
        state.SetIterationTime(SecondsOf([&] { exitCode = RunLame(); }));
        if (exitCode != 0) {
            state.SkipWithError("lame failed");
            break;
        }
    }
}

// A fetch leaves today.wav and the frame's path to it, as LoadRecording expects.
bool FetchOnce(benchmark::State& state) {
    Frame()->StopSound();
    if (Frame()->FetchTodaysPhrase())
        return true;
    state.SkipWithError("fetching the phrase failed");
    return false;
}

void LoadRecording(benchmark::State& state) {
    if (!FetchOnce(state))
        return;
    for (auto _ : state) {
        Frame()->m_lboxLog->Clear();
        state.SetIterationTime(SecondsOf([] { Frame()->LoadRecording(); }));
        if (!Frame()->m_recordingReady) {
            state.SkipWithError("the recording was not loaded");
            break;
        }
    }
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

// What the end of a run shows, piece by piece: the level maps, the spectrogram handed to the
// lower canvas, the tracks, the repaint. The level maps normalise the power maps in place, so
// every iteration first analyses all frames again (outside its time).
void Display(benchmark::State& state) {
    MyFrame* frame = Frame();
    CWorkMemory& work = *frame->m_workPara;
    const CWavPara& wave = *frame->m_wavePara;
    myCanvasPanel* canvas = frame->m_canvasPanel;
    double maps = 0, handOver = 0, tracks = 0, repaint = 0;
    for (auto _ : state) {
        frame->StopSound();
        analyzeAllFrames(work, wave.m_noiseParameter);
        BenchWindow().ClearPaints();
        bool painted = false;
        const double m = SecondsOf([&] { finishMaps(work); });
        const double h = SecondsOf([&] {
            canvas->SetSpectrogramScale(wave.m_sampleFreq, wave.m_freqLow, wave.m_freqHigh);
            canvas->SetSpectrogramData(work.m_wideDbMap, work.m_repeatTimes, work.m_ssftSize / 2,
                                       wave.m_sampleFreq, work.m_interval, wave.m_freqLow,
                                       wave.m_freqHigh, wave.m_dbMin, wave.m_dbMax);
            canvas->m_mapChoice = kWidebandMap;
        });
        const double t = SecondsOf([&] { frame->ShowTracks(canvas); });
        const double r =
            SecondsOf([&] { painted = RepaintNow(canvas, ShowsSpectrogramWithTracks); });
        if (!painted) {
            state.SkipWithError("the spectrogram with its tracks was not painted");
            break;
        }
        state.SetIterationTime(m + h + t + r);
        maps += m;
        handOver += h;
        tracks += t;
        repaint += r;
    }
    state.counters["maps_ms"] = MsPerIteration(maps);
    state.counters["hand_over_ms"] = MsPerIteration(handOver);
    state.counters["tracks_ms"] = MsPerIteration(tracks);
    state.counters["repaint_ms"] = MsPerIteration(repaint);
}

// The run's progress dialog, made and destroyed as a run does, with one update between.
void ProgressDialog(benchmark::State& state) {
    double opening = 0, closing = 0;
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
        state.SetIterationTime(o + c);
        opening += o;
        closing += c;
    }
    state.counters["open_ms"] = MsPerIteration(opening);
    state.counters["close_ms"] = MsPerIteration(closing);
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

// 3. The live slice at play positions inside the span, one play-timer step apart, as a tick
// computes it (under the slice lock), and the repaint of the slice view that follows.
void LiveSlice(benchmark::State& state) {
    MyFrame* frame = Frame();
    frame->StopSound();
    const CWorkMemory& work = *frame->m_workPara;
    const int last = work.m_excutionSize - work.m_ssftSize;
    const int step = ComputePlayTiming(work.m_excutionSize, frame->m_wavePara->m_sampleFreq).step;
    int position = 0;
    double slice = 0, repaint = 0;
    for (auto _ : state) {
        position = (position + step) % last;
        BenchWindow().ClearPaints();
        bool painted = false;
        const double s = SecondsOf([&] {
            wxCriticalSectionLocker lock(frame->m_sliceLock);
            frame->liveSlice(position);
        });
        const double r = SecondsOf([&] { painted = RepaintNow(frame->m_canvasPanel, ShowsSlice); });
        if (!painted) {
            state.SkipWithError("the slice view was not painted");
            break;
        }
        state.SetIterationTime(s + r);
        slice += s;
        repaint += r;
    }
    state.counters["slice_ms"] = MsPerIteration(slice);
    state.counters["repaint_ms"] = MsPerIteration(repaint);
}

// A whole tick of the play-position timer in the slice view: the line on the upper canvas,
// the live slice on the lower one, and both repainted.
void PlayTick(benchmark::State& state) {
    MyFrame* frame = Frame();
    frame->StopSound(); // no timer of its own ticks meanwhile
    const int n = frame->m_workPara->m_ssftSize;
    const int last = frame->m_canvasPanelUp->m_playLength - n;
    const int step =
        ComputePlayTiming(frame->m_canvasPanelUp->m_playLength, frame->m_wavePara->m_sampleFreq)
            .step;
    {
        wxCriticalSectionLocker lock(frame->m_sliceLock);
        frame->liveSlice(0); // the slice view, which the ticks follow
    }
    int position = 0;
    for (auto _ : state) {
        position = (position + step) % last;
        frame->m_playPos = position - step;
        frame->m_playStep = step;
        frame->m_playRestMs = 60 * 1000;
        BenchWindow().ClearPaints();
        bool painted = false;
        state.SetIterationTime(SecondsOf([&] {
            wxTimerEvent tick(*frame->m_refreshTimer);
            frame->OnPlayTick(tick);
            frame->m_canvasPanelUp->Update();
            painted = RepaintNow(frame->m_canvasPanel, ShowsSlice);
        }));
        if (!painted) {
            state.SkipWithError("the slice view was not painted");
            break;
        }
    }
    frame->StopSound();
}

// 4. The longest time the lower canvas goes unpainted while work runs, with a repaint asked
// for every 20 ms from a GLib timeout (the window's own loop, not wx's timers).
gboolean PokeCanvas(gpointer canvas) {
    static_cast<myCanvasPanel*>(canvas)->Refresh();
    return G_SOURCE_CONTINUE;
}

struct PaintGap {
    double seconds = 0; // length
    double from = 0;    // its beginning, in seconds from the start of the work
};

PaintGap LongestPaintGap(BenchClock::time_point start, BenchClock::time_point end) {
    PaintGap longest;
    BenchClock::time_point previous = start;
    auto consider = [&](BenchClock::time_point next) {
        if (SecondsBetween(previous, next) > longest.seconds)
            longest = {SecondsBetween(previous, next), SecondsBetween(start, previous)};
        previous = next;
    };
    for (const CanvasPaint& paint : BenchWindow().Paints())
        consider(paint.at);
    consider(end);
    return longest;
}

// Runs work with the canvas poked; its time is the iteration's, its longest gap a counter.
void MeasurePaintGaps(benchmark::State& state, const std::function<bool()>& work) {
    PaintGap longest;
    for (auto _ : state) {
        Frame()->StopSound();
        Frame()->m_lboxLog->Clear();
        BenchWindow().ClearPaints();
        const guint poke = g_timeout_add(kPaintPokeMs, PokeCanvas, Frame()->m_canvasPanel);
        const BenchClock::time_point start = BenchClock::now();
        const bool ok = work();
        const BenchClock::time_point end = BenchClock::now();
        g_source_remove(poke);
        if (!ok) {
            state.SkipWithError("the work failed");
            break;
        }
        state.SetIterationTime(SecondsBetween(start, end));
        const PaintGap gap = LongestPaintGap(start, end);
        if (gap.seconds > longest.seconds)
            longest = gap;
    }
    state.counters["longest_gap_ms"] = longest.seconds * 1000.0;
    state.counters["gap_begins_at_ms"] = longest.from * 1000.0;
}

void PaintGapsWhileFetching(benchmark::State& state) {
    MeasurePaintGaps(state, [] { return Frame()->FetchTodaysPhrase(); });
}

void PaintGapsWhileReloading(benchmark::State& state) {
    MeasurePaintGaps(state, [] {
        StageTimes stages{};
        return TimeOneReload(stages);
    });
}

constexpr int kRepetitions = 5;

// Wall-clock time set by the benchmark, in ms, repeated for a median.
void Timed(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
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
BENCHMARK(LiveSlice)->Apply(Timed)->MinTime(0.2);
BENCHMARK(PlayTick)->Apply(Timed)->MinTime(0.2);
BENCHMARK(WholeReload)->Apply(Timed)->Iterations(2)->ArgName("playing")->Arg(1)->Arg(0);
BENCHMARK(PaintGapsWhileFetching)->Apply(Timed)->Iterations(1);
BENCHMARK(PaintGapsWhileReloading)->Apply(Timed)->Iterations(1);
