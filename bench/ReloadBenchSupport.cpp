#include "ReloadBenchSupport.h"

#include <wx/wx.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "gui/RunMessages.h"
#include "gui/frame/MyFrame.h"
#include "gui/canvas/myCanvasPanel.h"

namespace {

constexpr int kSpectrogramView = 2;
constexpr int kSliceView = 1;

void PressReload() {
    wxCommandEvent press(wxEVT_BUTTON, ID_RELOAD);
    Frame()->ProcessWindowEvent(press);
}

// The log lines that end the stages before the button's handler returns.
const char* const kHandlerStageEnds[] = {
    "インターネットにアクセスしています",
    " found.",
    "ファイルを取得しました",
    " を読み込みます。",
    kRunStarted,
};

constexpr int kRepetitions = 5;

} // namespace

const char* const kRunStarted = kRunStartedLine;
const char* const kRunFinished = kRunFinishedLine;

bool ShowsSpectrogramWithTracks(const CanvasPaint& paint) {
    return paint.viewKind == kSpectrogramView && paint.tracks;
}

bool ShowsSlice(const CanvasPaint& paint) {
    return paint.viewKind == kSliceView;
}

MyFrame* Frame() {
    return BenchWindow().Frame();
}

double SecondsOf(const std::function<void()>& work) {
    const BenchClock::time_point start = BenchClock::now();
    work();
    return SecondsBetween(start, BenchClock::now());
}

benchmark::Counter MsPerIteration(double seconds) {
    return benchmark::Counter(seconds * 1000.0, benchmark::Counter::kAvgIterations);
}

PartTimes::PartTimes(std::vector<const char*> names)
    : m_names(std::move(names)), m_sums(m_names.size()) {}

void PartTimes::Add(benchmark::State& state, const std::vector<double>& seconds) {
    double whole = 0;
    for (size_t i = 0; i < m_sums.size(); ++i) {
        whole += seconds[i];
        m_sums[i] += seconds[i];
    }
    state.SetIterationTime(whole);
}

void PartTimes::Report(benchmark::State& state) const {
    for (size_t i = 0; i < m_sums.size(); ++i)
        state.counters[m_names[i]] = MsPerIteration(m_sums[i]);
}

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

// The stages of a whole reload in the order they happen, each timed up to the moment that
// ends it: a log line, the return of the button's handler or the run's end event. The last
// stage ends when the end handler has returned and the spectrogram has been painted.
const std::vector<const char*> kReloadStages = {
    "stop_ms",     // repaint, stop the sound, delete the day's files
    "page_ms",     // download the page, nkf, read it
    "mp3_ms",      // download the recording
    "lame_ms",     // decode it
    "load_ms",     // LoadRecording with its report and display, startRun's redraws
    "dialog_ms",   // the progress dialog and the worker's start
    "worker_ms",   // every frame, then the 200 ms pause with the level maps and tracks
    "display_ms",  // spectrogram and tracks handed to the canvas, repaint
    "playback_ms", // the start of playback
};

bool TimeOneReload(std::vector<double>& stages) {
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
    stages.clear();
    for (size_t i = 0; i + 1 < ends.size(); ++i)
        stages.push_back(SecondsBetween(ends[i], ends[i + 1]));
    return true;
}

void Timed(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
}
