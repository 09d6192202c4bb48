/*
 * Drives the main window on the GUI thread by pumping events in small steps. Open prepares a
 * program folder, starts a local phrase site serving the chosen MP3, shows the frame, puts a
 * LogTimeline in front of its log and binds watchers that note canvas paints and the run's end
 * event. It then waits for the start-up run. Each wait repeats a pump step, checks a condition and
 * sleeps 1 ms, up to a 30-second limit. Close tears these down in the reverse order.
 */
#include "ReloadBenchWindow.h"

#include <wx/wx.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "gui/MyWorkerThread.h"
#include "gui/RunMessages.h"
#include "gui/frame/MyFrame.h"
#include "gui/canvas/myCanvasPanel.h"
#include "GuiTestUtil.h"

namespace {

constexpr double kWaitLimitSeconds = 30.0;

bool ReadFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
    // Fails when the file cannot be read and also when it is empty.
    return in.good() && !bytes.empty();
}

// The site's first phrase, with the benchmark's recording in place of its own.
bool MakeSite(const std::string& recordingMp3, std::unique_ptr<PhraseSite>& site,
              std::string& error) {
    std::vector<SitePhrase> phrases = LoadSitePhrases(SORVANTA_BIN_DIR "/phrase-site", error);
    if (phrases.empty())
        return false;
    // A copy of the first phrase: only its mp3 bytes are replaced.
    SitePhrase phrase = phrases[0];
    if (!ReadFile(recordingMp3, phrase.mp3)) {
        error = "cannot read " + recordingMp3;
        return false;
    }
    site = std::make_unique<PhraseSite>(std::vector<SitePhrase>{phrase});
    if (!site->Start()) {
        error = "the phrase site cannot listen";
        return false;
    }
    // Both host variables are overwritten with the site's URL before Open makes the frame.
    setenv("SORVANTA_PAGE_HOST", site->Url().c_str(), 1);
    setenv("SORVANTA_AUDIO_HOST", site->Url().c_str(), 1);
    return true;
}

// Pumps until done() holds after a pump step; false after the wait limit.
template <typename Done> bool PumpUntil(Done done) {
    const BenchClock::time_point start = BenchClock::now();
    // The condition is checked after each pump step, never before the first one.
    for (;;) {
        ReloadBenchWindow::PumpOnce();
        if (done())
            return true;
        if (SecondsBetween(start, BenchClock::now()) > kWaitLimitSeconds)
            return false;
        wxMilliSleep(1);
    }
}

} // namespace

double SecondsBetween(BenchClock::time_point from, BenchClock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

ReloadBenchWindow& BenchWindow() {
    // Built on first use and shared by the whole process.
    static ReloadBenchWindow window;
    return window;
}

void ReloadBenchWindow::PumpOnce() {
    wxTheApp->ProcessPendingEvents();
    // Passing true makes Yield return instead of re-entering when a yield is already in progress.
    wxTheApp->Yield(true);
}

bool ReloadBenchWindow::Open(const std::string& recordingMp3, std::string& error) {
    m_folder = std::make_unique<TempProgramFolder>();
    if (m_folder->Path().empty() || !m_folder->Exists("nkf") || !m_folder->Exists("lame")) {
        error = "cannot prepare the program folder";
        return false;
    }
    if (!MakeSite(recordingMp3, m_site, error))
        return false;
    // The log target is made after the frame, so the frame's log target is the one it forwards to.
    m_frame = MakeShownFrame();
    m_log = std::make_unique<LogTimeline>();
    WatchWindow();

    // Cleared before StartUp, so the wait below sees this start-up run's end and no earlier one.
    ArmRunEnd();
    m_frame->StartUp(wxEmptyString);
    BenchClock::time_point ended;
    // Succeeds only when the end event has been handled and the frame's log also shows the
    // finished line.
    if (!WaitForRunEnd(ended) || !LogHas(m_frame, kRunFinishedLine)) {
        error = "the start-up reload did not finish its analysis";
        return false;
    }
    return true;
}

void ReloadBenchWindow::Close() {
    // The log target goes first, so it stops forwarding to the frame's log before the frame is
    // destroyed.
    m_log.reset();
    if (m_frame)
        DestroyFrame(m_frame);
    m_frame = nullptr;
    if (m_site)
        m_site->Stop();
    m_site.reset();
    m_folder.reset();
}

// Records the lower canvas's paints and the arrival of the run's end event; both handlers
// pass the event on to the window's own.
void ReloadBenchWindow::WatchWindow() {
    myCanvasPanel* canvas = m_frame->m_canvasPanel;
    canvas->Bind(wxEVT_PAINT, [this, canvas](wxPaintEvent& event) {
        m_paints.push_back(
            {BenchClock::now(), canvas->m_viewKind, canvas->m_trackPitch != nullptr});
        event.Skip();
    });
    m_frame->Bind(
        wxEVT_THREAD,
        [this](wxThreadEvent& event) {
            // An int of -1 is taken as the run's end; the time is taken here, before Skip hands
            // the event on to the frame's own handler.
            if (event.GetInt() == -1) {
                m_runEndArrival = BenchClock::now();
                m_runEnded = true;
            }
            event.Skip();
        },
        ID_RUN_EVENT);
}

bool ReloadBenchWindow::WaitForRunEnd(BenchClock::time_point& handled) {
    // m_runEnded is set inside the pump step that runs the end handler, so the time taken
    // right after that step is when the handler had finished.
    if (!PumpUntil([this] { return m_runEnded; }))
        return false;
    handled = BenchClock::now();
    return true;
}

bool ReloadBenchWindow::WaitForPaint(const std::function<bool(const CanvasPaint&)>& wanted,
                                     BenchClock::time_point since,
                                     BenchClock::time_point& painted) {
    // Scans every recorded paint in order and sets painted only when a match is found.
    auto find = [&] {
        for (const CanvasPaint& paint : m_paints)
            if (paint.at >= since && wanted(paint)) {
                painted = paint.at;
                return true;
            }
        return false;
    };
    return PumpUntil(find);
}
