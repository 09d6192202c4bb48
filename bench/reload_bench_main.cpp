// Main of the reload benchmarks: wx is started with an application object whose OnInit opens
// no window of its own; once the main loop turns, a timer opens the benchmark window and runs
// the benchmarks from inside the loop, as the reload button's handler runs in the program.
#include <benchmark/benchmark.h>

#include <wx/image.h>
#include <wx/timer.h>

#include <cstdio>
#include <cstdlib>

#include "gui/MyApp.h"
#include "gui/frame/MyFrame.h"
#include "ReloadBenchWindow.h"

namespace {

class BenchApp : public MyApp {
public:
    bool OnInit() override {
        wxImage::AddHandler(new wxPNGHandler);
        m_start.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { RunBenchmarks(); });
        m_start.StartOnce(1);
        return true;
    }
    int OnRun() override {
        wxApp::OnRun();
        return m_status;
    }

private:
    void RunBenchmarks() {
        std::string error;
        if (BenchWindow().Open(SORVANTA_BENCH_MP3, error)) {
            benchmark::RunSpecifiedBenchmarks();
        } else {
            std::fprintf(stderr, "reload_bench: %s\n", error.c_str());
            m_status = 1;
        }
        BenchWindow().Close();
        ExitMainLoop();
    }

    wxTimer m_start;
    int m_status = 0;
};

} // namespace

MyApp& wxGetApp() {
    return *static_cast<MyApp*>(wxApp::GetInstance());
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    setenv("SDL_AUDIODRIVER", "dummy", 0); // no sound card needed
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new BenchApp);
    const int status = wxEntry(argc, argv);
    benchmark::Shutdown();
    return status;
}
