// What the reload benchmarks share: the window's frame, wall-clock timing of parts, waiting
// for paints, and one timed press of the reload button split into its stages.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "ReloadBenchWindow.h"

class myCanvasPanel;

extern const char* const kRunStarted;
extern const char* const kRunFinished;

MyFrame* Frame();

bool ShowsSpectrogramWithTracks(const CanvasPaint& paint);
bool ShowsSlice(const CanvasPaint& paint);

double SecondsOf(const std::function<void()>& work);
benchmark::Counter MsPerIteration(double seconds);

// An iteration's time made of named parts; each part's average in ms becomes a counter.
class PartTimes {
public:
    explicit PartTimes(std::vector<const char*> names);
    void Add(benchmark::State& state, const std::vector<double>& seconds);
    void Report(benchmark::State& state) const;

private:
    std::vector<const char*> m_names;
    std::vector<double> m_sums;
};

// Repaints the canvas and waits until the paint has happened.
bool RepaintNow(myCanvasPanel* canvas, bool (*wanted)(const CanvasPaint&));
// Lets events run for about the given time.
void PumpFor(int milliseconds);

// The stages of a whole reload in the order they happen (counter names).
extern const std::vector<const char*> kReloadStages;
// Presses the reload button and waits for the spectrogram with its tracks on screen; the
// seconds of each stage of kReloadStages. False when the reload did not get there.
bool TimeOneReload(std::vector<double>& stages);

// Wall-clock time set by the benchmark, in ms, repeated for a median.
void Timed(benchmark::internal::Benchmark* b);
