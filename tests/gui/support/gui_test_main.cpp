// Main of the GUI test programs: wx is started with an application object whose OnInit
// does nothing, so each test builds exactly the windows it needs.
#include <gtest/gtest.h>

#include <wx/evtloop.h>
#include <wx/image.h>

#include "gui/MyApp.h"
#include "gui/frame/MyFrame.h"

namespace {
class TestApp : public MyApp {
public:
    bool OnInit() override {
        wxImage::AddHandler(new wxPNGHandler);
        return true;
    }
};
} // namespace

MyApp& wxGetApp() {
    return *static_cast<MyApp*>(wxApp::GetInstance());
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS(); // listing needs no display
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "cannot start wx (is DISPLAY set?)\n");
        return 2;
    }
    // The program runs inside its main loop; the tests pump events by hand, with a loop
    // that is active (as the main loop is) but never run.
    int result = 0;
    {
        wxEventLoop loop;
        wxEventLoopActivator activate(&loop);
        result = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
