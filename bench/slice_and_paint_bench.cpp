// The live slice and the play tick in the slice view, and the longest pause in the lower
// canvas's repainting while the phrase is fetched, while the whole reload runs and while a
// long recording is opened.
#include <benchmark/benchmark.h>

#include <glib.h>
#include <wx/wx.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <vector>

#include "core/analysis/CWorkMemory.h"
#include "gui/frame/MyFrame.h"
#include "gui/canvas/myCanvasPanel.h"
#include "core/playback/PlaySchedule.h"
#include "core/playback/PlayTiming.h"
#include "ReloadBenchSupport.h"
#include "core/wave/CWavPara.h"
#include "core/wave/WavHeader.h"

namespace {

constexpr int kPaintPokeMs = 20;

// 3. The live slice at play positions inside the span, one play-timer tick apart, as a tick
// computes it (under the slice lock), and the repaint of the slice view that follows.
void LiveSlice(benchmark::State& state) {
    MyFrame* frame = Frame();
    frame->StopSound();
    const CWorkMemory& work = *frame->m_workPara;
    const int last = work.m_excutionSize - work.m_ssftSize;
    const int step = frame->m_wavePara->m_sampleFreq * kPlayTickMs / 1000;
    int position = 0;
    PartTimes times({"slice_ms", "repaint_ms"});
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
        times.Add(state, {s, r});
    }
    times.Report(state);
}

// A whole tick of the play-position timer in the slice view at a position the sound has
// reached: the line on the upper canvas, the live slice on the lower one, both repainted.
void PlayTick(benchmark::State& state) {
    MyFrame* frame = Frame();
    frame->StopSound(); // no timer of its own ticks meanwhile
    const int n = frame->m_workPara->m_ssftSize;
    const int last = frame->m_canvasPanelUp->m_playLength - n;
    const int step = frame->m_wavePara->m_sampleFreq * kPlayTickMs / 1000;
    {
        wxCriticalSectionLocker lock(frame->m_sliceLock);
        frame->liveSlice(0); // the slice view, which the ticks follow
    }
    int position = 0;
    for (auto _ : state) {
        position = (position + step) % last;
        PlayPosition at;
        at.ended = false;
        at.offset = position; // into the play range
        BenchWindow().ClearPaints();
        bool painted = false;
        state.SetIterationTime(SecondsOf([&] {
            frame->ShowPlayPosition(at);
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
        if (paint.at >= start && paint.at <= end)
            consider(paint.at);
    consider(end);
    return longest;
}

// Runs work with the canvas poked; its time is the iteration's, its longest gap a counter,
// and, when the work starts a run, the longest gap before it (the load) and from its start
// on (the progress dialog, the worker's events, the end handler) two more.
void MeasurePaintGaps(benchmark::State& state, const std::function<bool()>& work) {
    PaintGap longest;
    PaintGap longestInRun;
    PaintGap longestBeforeRun;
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
        BenchClock::time_point runStart;
        if (BenchWindow().Log().Find(kRunStarted, start, runStart)) {
            const PaintGap inRun = LongestPaintGap(runStart, end);
            if (inRun.seconds > longestInRun.seconds)
                longestInRun = inRun;
            const PaintGap beforeRun = LongestPaintGap(start, runStart);
            if (beforeRun.seconds > longestBeforeRun.seconds)
                longestBeforeRun = beforeRun;
        }
    }
    state.counters["longest_gap_ms"] = longest.seconds * 1000.0;
    state.counters["gap_begins_at_ms"] = longest.from * 1000.0;
    state.counters["run_longest_gap_ms"] = longestInRun.seconds * 1000.0;
    state.counters["run_gap_begins_at_ms"] = longestInRun.from * 1000.0;
    state.counters["load_longest_gap_ms"] = longestBeforeRun.seconds * 1000.0;
}

void PaintGapsWhileFetching(benchmark::State& state) {
    MeasurePaintGaps(state, [] { return Frame()->FetchTodaysPhrase(); });
}

void PaintGapsWhileReloading(benchmark::State& state) {
    MeasurePaintGaps(state, [] {
        std::vector<double> stages;
        return TimeOneReload(stages);
    });
}

// A header that claims 4 GiB of mono data over a sparse file: the peak scan reads every
// byte of it (the window froze for seconds while it ran on the GUI thread).
void PaintGapsWhileOpeningALongFile(benchmark::State& state) {
    const std::string path = BenchWindow().Folder().File("long.wav");
    unsigned char header[kWavHeaderBytes];
    WavFormat format;
    format.formatTag = 1;
    format.channels = 1;
    format.sampleRate = 44100;
    format.bitsPerSample = 16;
    format.dataBytes = 0xFFFFFFFF;
    WriteWavHeader(header, format);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    if (truncate(path.c_str(), kWavHeaderBytes + 0xFFFFFFFFLL) != 0) {
        state.SkipWithError("the sparse file could not be made");
        return;
    }
    MeasurePaintGaps(state, [&] {
        BenchWindow().ArmRunEnd();
        BenchClock::time_point ended;
        return Frame()->OpenRecordingFile(wxString::FromUTF8(path)) &&
               BenchWindow().WaitForRunEnd(ended);
    });
}

} // namespace

BENCHMARK(LiveSlice)->Apply(Timed)->MinTime(0.2);
BENCHMARK(PlayTick)->Apply(Timed)->MinTime(0.2);
BENCHMARK(PaintGapsWhileFetching)->Apply(Timed)->Iterations(1);
BENCHMARK(PaintGapsWhileReloading)->Apply(Timed)->Iterations(1);
BENCHMARK(PaintGapsWhileOpeningALongFile)->Apply(Timed)->Iterations(1);
