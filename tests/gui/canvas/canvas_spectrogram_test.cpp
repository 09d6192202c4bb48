// The spectrogram view and its overlays, checked on the bitmap's pixels: grey levels, the
// centred map, axes and ticks, the frequency label, the tracks, the legend and the pitch scale.
#include <gtest/gtest.h>

#include <vector>

#include "CanvasFixture.h"
#include "gui/canvas/CanvasBitmapDC.h"

namespace {

// A map of `frames` frames of 128 bins at 16 kHz (62.5 Hz per bin): bins below 4000 Hz far
// below the level range, the others far above it.
std::vector<double> HalfWhiteMap(int frames) {
    std::vector<double> map(static_cast<size_t>(frames) * 128);
    for (int f = 0; f < frames; ++f)
        for (int k = 0; k < 128; ++k)
            map[f * 128 + k] = k < 64 ? -200.0 : 50.0;
    return map;
}

std::vector<double> BlackMap(int frames) {
    return std::vector<double>(static_cast<size_t>(frames) * 128, -200.0);
}

// 204 × 204 pixels: the area is (2, 2, 200, 200). 20 frames 64 samples apart and 128 bins
// cover 1280·200/1536 = 166 columns with a margin of 17: map columns 19 … 184.
void ShowMap(myCanvasPanel* canvas, const std::vector<double>& map, int frames, int highHz) {
    canvas->SetSpectrogramScale(16000, 0, highHz);
    canvas->SetSpectrogramData(map.data(), frames, 128, 16000, 64, 0, highHz, -80.0, 0.0);
}

TEST(SpectrogramView, HighLevelsWhiteLowLevelsBlackInTheCentredMap) {
    CanvasHost host(204, 204, true);
    const std::vector<double> map = HalfWhiteMap(20);
    ShowMap(host.canvas, map, 20, 8000);
    EXPECT_EQ(host.canvas->m_viewKind, 2);
    const wxImage picture = host.Picture();
    // Row r from the bottom is pixel row 202 − r and shows r·40 Hz: 4000 Hz on row 102.
    EXPECT_TRUE(IsGrey(picture, 100, 152, 0));  // 2000 Hz
    EXPECT_TRUE(IsGrey(picture, 100, 52, 255)); // 6000 Hz
    EXPECT_TRUE(IsGrey(picture, 19, 52, 255));  // first map column
    EXPECT_TRUE(IsGrey(picture, 184, 52, 255)); // last map column
    EXPECT_TRUE(IsGrey(picture, 18, 52, 0));    // margin: the black field
    EXPECT_TRUE(IsGrey(picture, 185, 52, 0));
}

TEST(SpectrogramView, AxesAndTicksEveryThousandHertzLongOnesAtFiveThousand) {
    CanvasHost host(204, 204, true);
    const std::vector<double> map = BlackMap(20);
    ShowMap(host.canvas, map, 20, 20000); // cut to 8000 Hz
    const wxImage picture = host.Picture();
    // Tick rows: 204 − f·200/8000 − 2.
    for (int f = 0; f < 8000; f += 1000) {
        const int t = 204 - f * 200 / 8000 - 2;
        SCOPED_TRACE(f);
        EXPECT_TRUE(IsWhite(picture, 5, t));
        EXPECT_EQ(IsWhite(picture, 7, t), f % 5000 == 0);
        if (f > 0) { // row 202 is the time axis
            EXPECT_FALSE(IsWhite(picture, 8, t));
        }
    }
    EXPECT_FALSE(IsWhite(picture, 4, 27 + 12)); // between 7000 Hz and 6000 Hz
    EXPECT_FALSE(IsWhite(picture, 4, 2));       // 8000 Hz is the top: no tick
    EXPECT_TRUE(IsWhite(picture, 2, 120));      // the frequency axis
    EXPECT_TRUE(IsWhite(picture, 10, 202));     // the time axis, in the margin
}

TEST(SpectrogramView, UpperLabelShowsTheLimitCutToHalfTheSampleRate) {
    CanvasHost host(204, 204, true);
    const std::vector<double> map = BlackMap(20);
    ShowMap(host.canvas, map, 20, 20000);
    const wxImage picture = host.Picture();

    // The same text drawn the same way on a black bitmap must give the same pixels.
    auto rendered = [](const wxString& text) {
        wxBitmap bitmap(60, 14);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetTextForeground(wxColour("WHITE"));
        dc.SetFont(CanvasLabelFont());
        dc.DrawText(text, 0, 0);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    const wxImage label = picture.GetSubImage(wxRect(7, 2, 60, 14));
    EXPECT_TRUE(SamePixels(label, rendered("8000Hz")));
    EXPECT_FALSE(SamePixels(label, rendered("20000Hz")));
}

TEST(SpectrogramView, EmptyFrequencyRangeLeavesTheBlackFieldWithoutAxesOrMap) {
    CanvasHost host(204, 204, true);
    const std::vector<double> map = HalfWhiteMap(20);
    ShowMap(host.canvas, map, 20, 0); // low 0 ≥ high 0
    const wxImage picture = host.Picture();
    EXPECT_TRUE(IsGrey(picture, 100, 52, 0));
    EXPECT_TRUE(IsGrey(picture, 2, 120, 0));
    EXPECT_TRUE(IsGrey(picture, 5, 177, 0));
}

// The tracks over a black map in the 204 × 204 canvas: 20 entries over 166 columns, entry i
// at column trunc(i·8.3 + 2) + 17. Pitch scale 0 … 800 Hz over rows 202 … 2.
struct Tracks {
    std::vector<double> pitch, pitchPower, power, harmonicPower;
    explicit Tracks(int n, double hertz)
        : pitch(n, hertz), pitchPower(n, 0.75), power(n, 0.25), harmonicPower(n, 0.6) {}
};

// The 204 × 204 lower canvas showing a black map of 0 … 8000 Hz.
class OverlaysOnBlackMap : public testing::Test {
protected:
    void SetUp() override { ShowMap(host.canvas, map, 20, 8000); }
    CanvasHost host{204, 204, true};
    const std::vector<double> map = BlackMap(20);
};

TEST_F(OverlaysOnBlackMap, UnvoicedFrameBreaksPitchAndGreenLinesButNotThePowerLine) {
    Tracks tracks(20, 400.0);
    tracks.pitch[10] = 0.0; // steps 9→10 and 10→11 (columns 93 … 110) are unvoiced
    host.canvas->SetTrackData(tracks.pitch.data(), 20, 800.0, 0.0, tracks.pitchPower.data(),
                              tracks.power.data(), tracks.harmonicPower.data());
    const wxImage picture = host.Picture();
    const wxRect gap(97, 0, 9, 204);
    const wxRect voiced(40, 0, 30, 204);
    // Pitch 400 Hz on row 102; power 0.25 on row 152, 0.6 on row 82, 0.75 on row 52.
    EXPECT_TRUE(IsColour(picture, 60, 102, "CORAL"));
    EXPECT_TRUE(IsColour(picture, 60, 82, "DARK GREEN"));
    EXPECT_TRUE(IsColour(picture, 60, 52, "SPRING GREEN"));
    EXPECT_TRUE(IsColour(picture, 60, 152, "MIDNIGHT BLUE", 10));
    EXPECT_EQ(CountColour(picture, gap, "CORAL"), 0);
    EXPECT_EQ(CountColour(picture, gap, "DARK GREEN"), 0);
    EXPECT_EQ(CountColour(picture, gap, "SPRING GREEN"), 0);
    EXPECT_TRUE(IsColour(picture, 100, 152, "MIDNIGHT BLUE", 10));
    EXPECT_GT(CountColour(picture, voiced, "CORAL"), 0);
}

TEST(Overlays, JumpOfOnePointSevenBreaksThePitchLine) {
    for (double upper : {169.0, 170.0}) {
        SCOPED_TRACE(upper);
        CanvasHost host(204, 204, true);
        const std::vector<double> map = BlackMap(20);
        ShowMap(host.canvas, map, 20, 8000);
        Tracks tracks(20, 100.0);
        for (int i = 10; i < 20; ++i)
            tracks.pitch[i] = upper;
        host.canvas->SetTrackData(tracks.pitch.data(), 20, 800.0, 0.0, nullptr, nullptr, nullptr);
        // 100 Hz on row 177, the upper pitch on row 159; the step 9→10 spans columns 93 … 102.
        const int between = CountColour(host.Picture(), wxRect(90, 164, 16, 9), "CORAL");
        if (upper < 170.0) {
            EXPECT_GT(between, 0);
        } else {
            EXPECT_EQ(between, 0);
        }
    }
}

TEST_F(OverlaysOnBlackMap, LegendShowsOnlyThePresentPowerTracksAtFixedPlaces) {
    Tracks tracks(20, 0.0); // all unvoiced: only the legend and the blue line show colour
    host.canvas->SetTrackData(tracks.pitch.data(), 20, 800.0, 0.0, nullptr, tracks.power.data(),
                              tracks.harmonicPower.data());
    const wxImage picture = host.Picture();
    const wxRect legend(130, 2, 72, 75);
    EXPECT_EQ(CountColour(picture, wxRect(0, 0, 204, 204), "SPRING GREEN"), 0);
    EXPECT_GT(CountColour(picture, wxRect(130, 47, 72, 20), "DARK GREEN"), 0); // rows 47 … 66
    EXPECT_GT(CountColour(picture, wxRect(150, 17, 52, 10), "CORAL"), 0);      // "- Pitch"
    EXPECT_GT(CountColour(picture, legend, "MIDNIGHT BLUE"), 0);
}

TEST_F(OverlaysOnBlackMap, PitchScaleTicksEveryHundredHertzOnTheRightEdge) {
    Tracks tracks(20, 0.0);
    host.canvas->SetTrackData(tracks.pitch.data(), 20, 800.0, 0.0, nullptr, nullptr, nullptr);
    const wxImage picture = host.Picture();
    // Rows 204 − f·200/800 − 2 for f = 0 … 700; 800 Hz, the top, is not drawn.
    for (int f = 100; f < 800; f += 100) {
        SCOPED_TRACE(f);
        const int t = 204 - f * 200 / 800 - 2;
        EXPECT_TRUE(IsColour(picture, 199, t, "CORAL"));
        EXPECT_FALSE(IsColour(picture, 197, t, "CORAL")); // short tick
    }
    EXPECT_TRUE(IsColour(picture, 197, 202, "CORAL")); // the long tick at 0 Hz
}

TEST(Overlays, GroupsOfEntriesPerColumnDrawOnlyVoicedGroupsOfPitch) {
    // 800 entries over 99 columns (groups of 8) in a 104 × 104 canvas; the first half voiced
    // at 200 Hz (row 77), the second half silent. Power 0.5 on row 52 everywhere.
    CanvasHost host(104, 104, true);
    std::vector<double> map = BlackMap(800);
    host.canvas->SetSpectrogramScale(16000, 0, 8000);
    host.canvas->SetSpectrogramData(map.data(), 800, 128, 16000, 64, 0, 8000, -80.0, 0.0);
    std::vector<double> pitch(800, 200.0), power(800, 0.5);
    std::fill(pitch.begin() + 400, pitch.end(), 0.0);
    host.canvas->SetTrackData(pitch.data(), 800, 800.0, 0.0, nullptr, power.data(), nullptr);
    const wxImage picture = host.Picture();
    EXPECT_GT(CountColour(picture, wxRect(10, 75, 30, 5), "CORAL"), 0);
    EXPECT_EQ(CountColour(picture, wxRect(55, 75, 40, 5), "CORAL"), 0);
    EXPECT_TRUE(IsColour(picture, 25, 52, "MIDNIGHT BLUE", 10));
    EXPECT_TRUE(IsColour(picture, 75, 52, "MIDNIGHT BLUE", 10));
}

TEST(Overlays, TracksWithoutAMapAreIgnoredAndNotRemembered) {
    CanvasHost host(204, 204, true);
    const wxImage before = host.Picture();
    Tracks tracks(20, 400.0);
    host.canvas->SetTrackData(tracks.pitch.data(), 20, 800.0, 0.0, nullptr, nullptr, nullptr);
    EXPECT_EQ(host.canvas->m_trackPitch, nullptr);
    EXPECT_TRUE(SamePixels(host.Picture(), before));
}

TEST(Overlays, RedrawAfterAResizeDrawsMapAndRememberedTracksAgain) {
    CanvasHost host(204, 204, true);
    const std::vector<double> map = HalfWhiteMap(20);
    ShowMap(host.canvas, map, 20, 8000);
    Tracks tracks(20, 400.0);
    host.canvas->SetTrackData(tracks.pitch.data(), 20, 800.0, 0.0, nullptr, nullptr, nullptr);
    host.Resize(304, 204);
    host.canvas->RedrawAnalysis();
    const wxImage picture = host.Picture();
    ASSERT_EQ(picture.GetSize(), wxSize(304, 204));
    EXPECT_TRUE(IsGrey(picture, 150, 52, 255));
    EXPECT_GT(CountColour(picture, wxRect(60, 100, 150, 5), "CORAL"), 0);

    // Drawing the slice view forgets the tracks.
    std::vector<double> slice(128, -40.0);
    host.canvas->SetSliceData(slice.data(), 128, 0, 128, -80.0, 0.0);
    EXPECT_EQ(host.canvas->m_trackPitch, nullptr);
}

} // namespace
