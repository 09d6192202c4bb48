// The main window the reload benchmarks drive: started up against the local phrase site,
// which serves a 10 s recording, in a temporary program folder. It times the paints of the
// lower canvas and the end event of the analysis run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PhraseSite.h"
#include "LogTimeline.h"
#include "PhraseFolder.h"

class MyFrame;

using BenchClock = LogTimeline::Clock;

double SecondsBetween(BenchClock::time_point from, BenchClock::time_point to);

// One paint of the lower canvas and what it showed.
struct CanvasPaint {
    BenchClock::time_point at;
    int viewKind; // 1 slice, 2 spectrogram
    bool tracks;  // the spectrogram's tracks were set
};

class ReloadBenchWindow {
public:
    // Starts the site, shows the main window and starts it up (one whole reload, waited for).
    // False, with the reason in error, when any of it fails.
    bool Open(const std::string& recordingMp3, std::string& error);
    void Close();

    MyFrame* Frame() const { return m_frame; }
    PhraseSite& Site() { return *m_site; }
    const TempProgramFolder& Folder() const { return *m_folder; }
    LogTimeline& Log() { return *m_log; }

    // Handles what is pending (events, paints, timers) once, without waiting.
    static void PumpOnce();

    // Forgets the previous run's end; call before whatever starts a run.
    void ArmRunEnd() { m_runEnded = false; }
    // Pumps until the end event of the run has been handled and returns when that was.
    // False after a timeout.
    bool WaitForRunEnd(BenchClock::time_point& handled);
    // When the run's end event reached the window, before its handler ran.
    BenchClock::time_point RunEndArrival() const { return m_runEndArrival; }

    // Paints of the lower canvas since the last ClearPaints.
    const std::vector<CanvasPaint>& Paints() const { return m_paints; }
    void ClearPaints() { m_paints.clear(); }
    // Pumps until the lower canvas has been painted as wanted at or after since; the first
    // such paint's time. False after a timeout.
    bool WaitForPaint(const std::function<bool(const CanvasPaint&)>& wanted,
                      BenchClock::time_point since, BenchClock::time_point& painted);

private:
    void WatchWindow();

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<PhraseSite> m_site;
    MyFrame* m_frame = nullptr;
    std::unique_ptr<LogTimeline> m_log; // in front of the frame's log panel
    std::vector<CanvasPaint> m_paints;
    bool m_runEnded = false;
    BenchClock::time_point m_runEndArrival;
};

// The one window of the benchmark program.
ReloadBenchWindow& BenchWindow();
