// The canvases inside the main window: the redraw request after a window resize, and a
// screenshot of the window showing a waveform with a play range and a spectrogram with tracks.
#include <gtest/gtest.h>

#include <wx/dcscreen.h>
#include <wx/filename.h>

#include <cmath>
#include <memory>
#include <vector>

#include "gui/frame/MyFrame.h"
#include "core/wave/CWavPara.h"
#include "CanvasFixture.h"
#include "GuiTestUtil.h"

namespace {

// Log line that LogHas looks for to tell whether a redraw request really redrew; with no recording
// loaded it must not appear.
const std::string kRedrawn = "データを再描画しました。";

// Each test gets a freshly shown main window whose upper canvas holds the waveform and whose lower
// canvas is the analysis canvas; TearDown destroys the window so no state carries over between
// tests.
class FrameCanvasTest : public testing::Test {
protected:
    void SetUp() override {
        frame = MakeShownFrame();
        frame->m_canvasPanelUp->InitBitmap();
        // The flag is set before InitBitmap so the lower canvas's bitmap is made while it is
        // already marked as the analysis canvas.
        frame->m_canvasPanel->m_isAnalysisCanvas = 1;
        frame->m_canvasPanel->InitBitmap();
    }
    void TearDown() override { DestroyFrame(frame); }
    // Sends the redraw command to the upper canvas's own event handler, with that canvas as the
    // event object, as a chosen popup entry would, without opening a menu.
    void ChooseRedrawOnUpperCanvas() {
        wxCommandEvent event(wxEVT_MENU, myCanvasPanel::ID_CANVAS_REDRAW);
        event.SetEventObject(frame->m_canvasPanelUp);
        frame->m_canvasPanelUp->GetEventHandler()->ProcessEvent(event);
    }
    MyFrame* frame = nullptr;
};

// No recording has been read into the frame, so the redraw command must leave no redraw line in
// the log.
TEST_F(FrameCanvasTest, RedrawWithoutARecordingDoesNothing) {
    ChooseRedrawOnUpperCanvas();
    EXPECT_FALSE(LogHas(frame, kRedrawn));
}

TEST_F(FrameCanvasTest, RedrawAfterAResizeRefitsBothCanvasesAndStretchesTheBand) {
    myCanvasPanel* upper = frame->m_canvasPanelUp;
    myCanvasPanel* lower = frame->m_canvasPanel;
    // read returns 0 on success; both canvases then get data so that a redraw has something to
    // draw.
    ASSERT_EQ(frame->m_wavePara->read(SORVANTA_TEST_DATA "/speech_16k.wav"), 0); // a recording
    std::vector<double> wave(8000, 0.0), map(50 * 64, -40.0);
    upper->SetWaveData(wave.data(), 8000, 1.0, -1.0);
    lower->SetSpectrogramScale(8000, 0, 4000);
    lower->SetSpectrogramData(map.data(), 50, 64, 8000, 160, 0, 4000, -80.0, 0.0);
    // Width before the resize, used below to check that the band is stretched in proportion: with
    // 600 and then 900 columns, the band at 100 with width 50 becomes 150 with width 75, using
    // integer division.
    const int width0 = upper->GetClientSize().x;
    upper->MarkRange(100, 50);

    // Growing the frame and pumping events gives both canvases new client sizes while their
    // bitmaps keep the old ones, so both report a size change.
    frame->SetSize(frame->GetSize() + wxSize(300, 100));
    PumpEvents(200);
    ASSERT_TRUE(upper->IsSizeChanged());
    ASSERT_TRUE(lower->IsSizeChanged());
    // A single redraw chosen on the upper canvas must refit both canvases, as the checks below
    // show.
    ChooseRedrawOnUpperCanvas();

    EXPECT_TRUE(LogHas(frame, kRedrawn));
    std::unique_ptr<wxMenu> menu(upper->MakeWavePopup());
    // Once the size matches again, the waveform popup offers its full nine entries instead of the
    // redraw-only menu.
    EXPECT_EQ(menu->GetMenuItemCount(), 9u); // the full menu is back
    EXPECT_FALSE(upper->IsSizeChanged());
    EXPECT_FALSE(lower->IsSizeChanged());
    const int width1 = upper->GetClientSize().x;
    EXPECT_EQ(upper->m_archX, 100 * width1 / width0);
    EXPECT_EQ(upper->m_archWidth, 50 * width1 / width0);
    // A level of -40 dB lies halfway through the -80 … 0 dB range, so the middle of the map is mid
    // grey, 127.
    EXPECT_TRUE(IsGrey(lower->m_camvasBitmap->ConvertToImage(), lower->GetClientSize().x / 2,
                       lower->GetClientSize().y / 2, 127)); // -40 dB in -80 … 0 dB
}

// Test data of a short spoken phrase: three voiced stretches with gliding pitch.
struct Phrase {
    // 200 frames of 160 samples make 32000 samples, two seconds at 16 kHz; 256 bins cover 0 … 8000
    // Hz.
    static constexpr int kRate = 16000, kInterval = 160, kBins = 256, kFrames = 200;
    std::vector<double> samples, map, pitch, pitchPower, power, harmonicPower;
    double top = 0.0, bottom = 0.0;

    // A half-sine bump inside each of the three stretches, given in seconds, and 0 elsewhere: at t
    // = 0.425, the middle of the first stretch, it gives sin(π/2) = 1.
    static double Envelope(double t) {
        const double stretches[][2] = {{0.15, 0.7}, {0.85, 1.3}, {1.45, 1.85}};
        for (const auto& s : stretches)
            if (t > s[0] && t < s[1])
                return std::sin(M_PI * (t - s[0]) / (s[1] - s[0]));
        return 0.0;
    }
    // 110 Hz at t = 0, then a slow rise and fall on top of a steady climb of 25 Hz per second.
    static double Pitch(double t) { return 110.0 + 60.0 * std::sin(2.4 * t) + 25.0 * t; }

    Phrase() {
        const int n = kFrames * kInterval;
        samples.resize(n);
        // Phase is summed sample by sample, so the gliding pitch changes frequency without jumps
        // in the waveform.
        double phase = 0.0;
        // A fixed seed for the linear congruential generator makes the samples and the map the
        // same on every run.
        unsigned noise = 12345;
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase += 2 * M_PI * Pitch(t) / kRate;
            double v = 0.0;
            // Twelve harmonics with amplitudes 1/h give a buzzy voiced tone.
            for (int h = 1; h <= 12; ++h)
                v += std::sin(h * phase) / h;
            noise = noise * 1103515245u + 12345u;
            // (noise >> 16) % 400 − 200 adds -200 … 199, so even silent stretches are not flat.
            samples[i] = 9000.0 * Envelope(t) * v + ((noise >> 16) % 400) - 200.0;
            // top and bottom start at 0, so bottom ≤ 0 ≤ top even if every sample had one sign.
            top = std::max(top, samples[i]);
            bottom = std::min(bottom, samples[i]);
        }
        map.resize(static_cast<size_t>(kFrames) * kBins);
        // 8000 Hz over 256 bins gives 31.25 Hz per bin.
        const double binHz = kRate * 0.5 / kBins;
        for (int f = 0; f < kFrames; ++f) {
            const double t = static_cast<double>(f) * kInterval / kRate;
            const double e = Envelope(t), f0 = Pitch(t);
            for (int k = 0; k < kBins; ++k) {
                const double hz = k * binHz;
                noise = noise * 1103515245u + 12345u;
                // Noise floor between -75 and -65.1 dB, taken from the same generator as the
                // samples.
                double level = -75.0 + ((noise >> 16) % 100) / 10.0;
                // Each harmonic below 8000 Hz adds a Gaussian ridge 40 Hz wide; at full envelope
                // the fundamental peaks at -1.5 dB, and each higher harmonic 1.5 dB lower.
                for (int h = 1; e > 0.0 && h * f0 < kRate / 2; ++h) {
                    const double d = (hz - h * f0) / 40.0;
                    level = std::max(level, -70.0 + 70.0 * e * std::exp(-d * d) - 1.5 * h);
                }
                map[static_cast<size_t>(f) * kBins + k] = level;
            }
            // Frames with an envelope of 0.15 or less get pitch 0, which the tracks treat as
            // unvoiced.
            const bool voiced = e > 0.15;
            pitch.push_back(voiced ? f0 : 0.0);
            power.push_back(0.05 + 0.85 * e);
            pitchPower.push_back(0.7 * e);
            harmonicPower.push_back(0.5 * e);
        }
    }
};

TEST_F(FrameCanvasTest, ScreenshotShowsWaveformRangeAndSpectrogramWithTracks) {
    // A fixed window size, then pumped events, so that the client widths used below are settled
    // before drawing.
    frame->SetSize(1000, 760);
    PumpEvents(200);
    myCanvasPanel* upper = frame->m_canvasPanelUp;
    myCanvasPanel* lower = frame->m_canvasPanel;
    // Bitmaps are made again after the resize so that the pictures start at the new client sizes.
    upper->InitBitmap();
    lower->InitBitmap();
    const Phrase phrase;
    upper->SetWaveData(phrase.samples.data(), static_cast<int>(phrase.samples.size()), phrase.top,
                       phrase.bottom);
    // The mouse must be enabled for the press and release from 45 % to 66 % of the width to choose
    // a play range.
    upper->m_mouseEnabled = true;
    const int width = upper->GetClientSize().x;
    SendMouse(upper, wxEVT_LEFT_DOWN, width * 45 / 100, 20);
    SendMouse(upper, wxEVT_LEFT_UP, width * 66 / 100, 20);
    lower->SetSpectrogramScale(Phrase::kRate, 0, 8000);
    lower->SetSpectrogramData(phrase.map.data(), Phrase::kFrames, Phrase::kBins, Phrase::kRate,
                              Phrase::kInterval, 0, 8000, -80.0, 0.0);
    lower->SetTrackData(phrase.pitch.data(), Phrase::kFrames, 800.0, 0.0, phrase.pitchPower.data(),
                        phrase.power.data(), phrase.harmonicPower.data());
    // Raising, refreshing and pumping make the screen show the canvases before it is copied.
    frame->Raise();
    frame->Refresh(true);
    PumpEvents(300);

    const wxRect area(frame->GetScreenPosition(), frame->GetSize());
    wxBitmap shot(area.GetSize());
    {
        wxMemoryDC mem(shot);
        wxScreenDC screen;
        mem.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    }
    const wxImage image = shot.ConvertToImage();
    // The output directory is created with all missing parents.
    wxFileName::Mkdir(SORVANTA_OUT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    EXPECT_TRUE(image.SaveFile(SORVANTA_OUT_DIR "/canvas-screenshot.png", wxBITMAP_TYPE_PNG));

    // What the screen shows is what the canvases drew: the band over the waveform and the
    // coral pitch line over the map.
    const wxPoint upperAt = upper->GetScreenPosition() - area.GetPosition();
    // Canvas positions are taken relative to the frame's screen position, so they index the
    // captured image.
    const wxPoint lowerAt = lower->GetScreenPosition() - area.GetPosition();
    const wxSize lowerSize = lower->GetClientSize();
    // 55 % of the width lies inside the band (45 … 66 %) and shows grey 192; 30 % lies outside it
    // and stays white.
    EXPECT_TRUE(IsGrey(image, upperAt.x + width * 55 / 100, upperAt.y + 4, 192));
    EXPECT_TRUE(IsGrey(image, upperAt.x + width * 30 / 100, upperAt.y + 4, 255));
    // Lower bounds only: the exact pixel counts depend on the platform's line drawing.
    EXPECT_GT(CountColour(image, wxRect(lowerAt, lowerSize), "CORAL"), 200);
    EXPECT_GT(CountColour(image, wxRect(lowerAt, lowerSize), "SPRING GREEN"), 100);
}

} // namespace
