/*
 * Helpers for the canvas tests. CanvasHost builds a frame whose one child is a myCanvasPanel wired
 * to the host's RecordingListener, shows it at the requested client size, pumps events and only
 * then calls InitBitmap, so Picture reads a bitmap made at the laid-out size. LogCapture installs
 * itself as the wxLog target for its lifetime and puts the previous target back when destroyed.
 * Mouse input reaches the canvas either straight through its event handler (SendMouse) or through
 * the real pointer and keyboard (RightClickAndChoose), and the pixel predicates compare the RGB of
 * one pixel or of a rectangle.
 */
#include "CanvasFixture.h"

#include <cstdlib>

#include <wx/uiaction.h>

#include "GuiTestUtil.h"

LogCapture::LogCapture() {
    // SetActiveTarget returns the target it replaces; keeping it lets the destructor restore it,
    // so nested captures must be destroyed in reverse order of creation.
    m_previous = wxLog::SetActiveTarget(this);
}

LogCapture::~LogCapture() {
    wxLog::SetActiveTarget(m_previous);
}

void LogCapture::DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) {
    // Only the message text is kept, so the level and time stamp never appear in lines.
    lines.push_back(message.utf8_string());
}

CanvasHost::CanvasHost(int width, int height, bool analysisCanvas) {
    frame = new wxFrame(nullptr, wxID_ANY, "canvas test");
    // The canvas receives the address of the host's own listener member, which lives exactly as
    // long as the host.
    canvas = new myCanvasPanel(frame, &listener);
    canvas->m_isAnalysisCanvas = analysisCanvas ? 1 : 0;
    frame->SetClientSize(width, height);
    frame->Show(true);
    // Events are pumped before InitBitmap so the canvas already has its final client size when the
    // bitmap is made.
    PumpEvents(100);
    canvas->InitBitmap();
}

CanvasHost::~CanvasHost() {
    // Destroy only schedules deletion; the pump lets the frame actually go before the next test
    // builds its own.
    frame->Destroy();
    PumpEvents(20);
}

void CanvasHost::Resize(int width, int height) {
    frame->SetClientSize(width, height);
    PumpEvents(100);
}

wxImage CanvasHost::Picture() const {
    return canvas->m_camvasBitmap->ConvertToImage();
}

void SendMouse(myCanvasPanel* canvas, wxEventType type, int x, int y, bool leftHeld) {
    wxMouseEvent event(type);
    event.SetEventObject(canvas);
    event.SetPosition(wxPoint(x, y));
    event.SetLeftDown(leftHeld);
    canvas->GetEventHandler()->ProcessEvent(event);
}

Labels LabelsOf(const wxMenu* menu) {
    Labels labels;
    for (const wxMenuItem* item : menu->GetMenuItems())
        labels.push_back(item->IsSeparator() ? "-" : item->GetItemLabel().utf8_string());
    return labels;
}

Labels RightClickAndChoose(myCanvasPanel* canvas, int x, int y, int pick) {
    Labels opened;
    auto onOpen = [&](wxMenuEvent& event) {
        if (event.GetMenu())
            opened = LabelsOf(event.GetMenu());
        // Skip lets the menu-open event continue to its normal handling after the labels are read.
        event.Skip();
    };
    canvas->Bind(wxEVT_MENU_OPEN, onOpen);
    wxTimer keys;
    // The timer fires while the popup menu's own loop is running, so these keys go to the open
    // menu; Down is pressed pick + 1 times because the first press selects entry 0.
    keys.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxUIActionSimulator sim;
        if (pick < 0) {
            sim.Char(WXK_ESCAPE);
            return;
        }
        for (int i = 0; i <= pick; ++i)
            sim.Char(WXK_DOWN);
        sim.Char(WXK_RETURN);
    });
    keys.StartOnce(400);
    wxUIActionSimulator sim;
    sim.MouseMove(canvas->ClientToScreen(wxPoint(x, y)));
    PumpEvents(50);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    // The 900 ms pump outlasts the 400 ms timer, so the keys are sent and the menu has closed
    // before the handler is unbound.
    PumpEvents(900);
    canvas->Unbind(wxEVT_MENU_OPEN, onOpen);
    return opened;
}

bool IsGrey(const wxImage& image, int x, int y, int grey) {
    return image.GetRed(x, y) == grey && image.GetGreen(x, y) == grey &&
           image.GetBlue(x, y) == grey;
}

bool IsDark(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) < 96 && image.GetGreen(x, y) < 96 && image.GetBlue(x, y) < 96;
}

bool IsWhite(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) > 224 && image.GetGreen(x, y) > 224 && image.GetBlue(x, y) > 224;
}

bool IsColour(const wxImage& image, int x, int y, const char* colourName, int tolerance) {
    const wxColour c(colourName);
    return std::abs(image.GetRed(x, y) - c.Red()) <= tolerance &&
           std::abs(image.GetGreen(x, y) - c.Green()) <= tolerance &&
           std::abs(image.GetBlue(x, y) - c.Blue()) <= tolerance;
}

int CountColour(const wxImage& image, const wxRect& area, const char* colourName) {
    int count = 0;
    // GetBottom and GetRight are inclusive, hence the <= in both loops.
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            if (IsColour(image, x, y, colourName))
                ++count;
    return count;
}

bool SamePixels(const wxImage& a, const wxImage& b) {
    if (a.GetSize() != b.GetSize())
        return false;
    // wxImage data holds three bytes per pixel (RGB), so only colour is compared and any alpha
    // channel is ignored.
    const size_t bytes = static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3;
    return std::equal(a.GetData(), a.GetData() + bytes, b.GetData());
}
