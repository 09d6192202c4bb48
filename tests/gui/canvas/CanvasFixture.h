// Fixtures of the canvas tests: a shown canvas of a known client size in a frame of its own,
// a listener that records the requests it receives, a log capture and pixel helpers.
#pragma once

#include <wx/wx.h>

#include <string>
#include <vector>

#include "gui/canvas/IProcMemoListener.h"
#include "gui/canvas/myCanvasPanel.h"

class RecordingListener : public IProcMemoListener {
public:
    void ProcPlay() override { requests.push_back("ProcPlay"); }
    void ProcStop() override { requests.push_back("ProcStop"); }
    void ProcRedraw() override { requests.push_back("ProcRedraw"); }
    void ProcTimeFrequency() override { requests.push_back("ProcTimeFrequency"); }
    void ProcShowScript() override { requests.push_back("ProcShowScript"); }
    void ProcShowTranslation() override { requests.push_back("ProcShowTranslation"); }
    void ProcHideScript() override { requests.push_back("ProcHideScript"); }
    void ProcCheckDictation() override { requests.push_back("ProcCheckDictation"); }
    void ProcPlayWord(int word, bool extend) override {
        requests.push_back("ProcPlayWord " + std::to_string(word) + (extend ? " extend" : ""));
    }

    std::vector<std::string> requests;
};

// The messages logged while it lives, without time stamps, as UTF-8.
class LogCapture : public wxLog {
public:
    LogCapture();
    ~LogCapture() override;
    std::vector<std::string> lines;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message,
                     const wxLogRecordInfo& info) override;

private:
    wxLog* m_previous = nullptr;
};

// A frame whose only child is a canvas with the given client size, shown, with its bitmap
// made by InitBitmap.
class CanvasHost {
public:
    CanvasHost(int width, int height, bool analysisCanvas = false);
    ~CanvasHost();
    // Resizes the window (the canvas's client area) without refitting the canvas.
    void Resize(int width, int height);
    // The canvas's bitmap as an image.
    wxImage Picture() const;

    RecordingListener listener;
    wxFrame* frame = nullptr;
    myCanvasPanel* canvas = nullptr;
};

// Sends a mouse event of the given type at (x, y) straight to the canvas's handler.
void SendMouse(myCanvasPanel* canvas, wxEventType type, int x, int y, bool leftHeld = false);

using Labels = std::vector<std::string>;

// The entries of a menu, "-" for a separator.
Labels LabelsOf(const wxMenu* menu);

// Right-clicks the canvas at (x, y) with the real pointer and, while the menu is open, either
// picks its entry number `pick` (0 = first, separators not counted) with the arrow keys and
// Return, or dismisses it with Escape when pick < 0. Returns the entries of the menu that
// opened (empty when none did).
Labels RightClickAndChoose(myCanvasPanel* canvas, int x, int y, int pick);

// Colour tests of one pixel.
bool IsGrey(const wxImage& image, int x, int y, int grey);
bool IsDark(const wxImage& image, int x, int y);  // all components below 96
bool IsWhite(const wxImage& image, int x, int y); // all components above 224
// True when the pixel is within `tolerance` of the named colour.
bool IsColour(const wxImage& image, int x, int y, const char* colourName, int tolerance = 40);
// Number of pixels of the named colour in the rectangle.
int CountColour(const wxImage& image, const wxRect& area, const char* colourName);
// True when two images have the same size and the same pixels.
bool SamePixels(const wxImage& a, const wxImage& b);
