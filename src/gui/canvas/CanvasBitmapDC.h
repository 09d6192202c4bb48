// Drawing helpers shared by the canvas's views: a memory DC bound to a bitmap for the length
// of a scope, segment lists drawn with the current pen, grey pixels of an image, the labels'
// font and the ticks of the frequency scales. The margin is kCanvasMargin of the core.
#pragma once

#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include <vector>

#include "core/canvas/CanvasArithmetic.h"

// A memory DC on `bitmap` with the white background brush; releases the bitmap when it ends.
class BitmapDC : public wxMemoryDC {
public:
    explicit BitmapDC(wxBitmap& bitmap) {
        SetBackground(*wxWHITE_BRUSH);
        SelectObject(bitmap);
    }
    ~BitmapDC() override { SelectObject(wxNullBitmap); }
};

inline void DrawSegments(wxDC& dc, const std::vector<PixelSegment>& segments) {
    for (const PixelSegment& s : segments) {
        if (s.IsPoint())
            dc.DrawPoint(s.x0, s.y0);
        else
            dc.DrawLine(s.x0, s.y0, s.x1, s.y1);
    }
}

// The font of every text drawn on a canvas: frequencies, legends, titles.
inline wxFont CanvasLabelFont() {
    return wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
}

// The lengths of a frequency scale's ticks, from the margin's edge inwards.
constexpr int kMinorTick = 4;
constexpr int kMajorTick = 6;

// Pixels outside the image are ignored.
inline void SetGrey(wxImage& image, int x, int y, unsigned char grey) {
    if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight())
        image.SetRGB(x, y, grey, grey, grey);
}
