// Start-up and reload against the local phrase site: fetch, load, analyse, show and play;
// a start with the site down; a reload while the phrase plays.
#include "WholeProgramFixture.h"

#include <atomic>

#include "core/analysis/CWorkMemory.h"
#include "gui/frame/MyFrame.h"
#include "gui/canvas/myCanvasPanel.h"
#include "GuiTestUtil.h"
#include "platform/SoundPlayer.h"
#include "core/wave/CWavPara.h"

namespace {

const std::string kNetworkFailure =
    "ファイルの取得ができませんでした。ネットワーク環境をご確認ください";

TEST_F(WholeProgramTest, StartUpFetchesLoadsAnalysesShowsAndPlaysInOrder) {
    // A device buffer each 20 ms, near the sound's own pace: the play line, which follows
    // the device, still runs when the checks below look.
    setenv("SDL_DISKAUDIODELAY", "20", 1);
    StartUpAndWait();

    const std::string wavPath = folder.File("today.wav");
    int at = 0;
    for (const std::string& line :
         {std::string("インターネットにアクセスしています"), std::string("ファイルを取得しました"),
          wavPath + " を読み込みます。", std::string("パラメータを表示します。"), kRunStarted,
          kRunFinished}) {
        const int found = LogIndex(line, at);
        ASSERT_GE(found, at) << "missing or out of order: " << line;
        at = found + 1;
    }
    const std::vector<std::string> lines = LogTexts(frame);
    const int report = LogIndex("パラメータを表示します。");
    EXPECT_EQ(lines[report + 2].rfind("[SampleFreq]=22050 [QuantBit]=16 [ChannelCount]=1 ", 0), 0u);
    EXPECT_EQ(LogIndex(kNothingToAnalyse), -1);

    CWorkMemory* work = frame->m_workPara;
    myCanvasPanel* lower = frame->m_canvasPanel;
    EXPECT_EQ(lower->m_viewKind, 2);
    EXPECT_EQ(lower->m_mapData, work->m_wideDbMap);
    EXPECT_EQ(lower->m_mapFrames, work->m_repeatTimes);
    EXPECT_EQ(lower->m_trackPitch, work->m_pitchTrack);
    EXPECT_EQ(lower->m_trackCount, work->m_repeatTimes);
    int voiced = 0;
    for (int i = 0; i < work->m_repeatTimes; ++i)
        voiced += work->m_pitchTrack[i] > 0;
    EXPECT_GT(voiced, 0) << "speech has pitched frames";

    // The spectrogram is on the bitmap: grey levels, not only the black field.
    const wxImage image = lower->m_camvasBitmap->ConvertToImage();
    int lit = 0;
    for (int x = 40; x < image.GetWidth() - 40; x += 3)
        for (int y = 10; y < image.GetHeight() - 10; y += 3)
            lit += image.GetRed(x, y) > 60;
    EXPECT_GT(lit, 100);

    // Playback of the whole span has started.
    EXPECT_EQ(frame->m_canvasPanelUp->m_playStart, 0);
    EXPECT_EQ(frame->m_canvasPanelUp->m_playLength, work->m_excutionSize);
    EXPECT_TRUE(frame->m_refreshTimer->IsRunning());
    EXPECT_FALSE(frame->m_refreshTimerStreamPlay->IsRunning()) << "no end before the device's";
    EXPECT_TRUE(SoundPlayer::IsPlaying());
}

TEST_F(WholeProgramTest, StartWithTheSiteDownLeavesAUsableWindow) {
    site->SetFault(SiteFault::pageMissing);
    frame->StartUp(wxEmptyString);
    PumpEvents(200);

    EXPECT_TRUE(LogHas(frame, kNetworkFailure));
    EXPECT_EQ(LogIndex(kRunStarted), -1);
    EXPECT_EQ(frame->m_canvasPanelUp->m_noWave, 1);
    EXPECT_EQ(frame->m_canvasPanel->m_viewKind, 0);
    EXPECT_EQ(frame->m_wavePara->m_sampleFreq, 0);
    EXPECT_TRUE(frame->IsEnabled());

    site->SetFault(SiteFault::none);
    wxCommandEvent reload(wxEVT_BUTTON, ID_RELOAD);
    frame->GetEventHandler()->ProcessEvent(reload);
    EXPECT_TRUE(WaitForLog(kRunFinished));
    EXPECT_EQ(frame->m_canvasPanel->m_viewKind, 2);
}

TEST_F(WholeProgramTest, ReloadWhilePlayingStopsTheSoundAndAFailedFetchKeepsTheResults) {
    setenv("SDL_DISKAUDIODELAY", "20", 1); // near the sound's own pace: it still plays below
    StartUpAndWait();
    ASSERT_TRUE(SoundPlayer::IsPlaying());
    const double* map = frame->m_canvasPanel->m_mapData;

    site->SetFault(SiteFault::pageMissing);
    std::atomic<bool> playingDuringFetch{true};
    site->SetRequestObserver([&] { playingDuringFetch = SoundPlayer::IsPlaying(); });
    wxCommandEvent reload(wxEVT_BUTTON, ID_RELOAD);
    frame->GetEventHandler()->ProcessEvent(reload);
    PumpEvents(100);
    site->SetRequestObserver(nullptr);

    EXPECT_FALSE(playingDuringFetch) << "the sound is stopped before anything is fetched";
    EXPECT_FALSE(SoundPlayer::IsPlaying());
    EXPECT_FALSE(frame->m_refreshTimer->IsRunning());
    EXPECT_FALSE(frame->m_refreshTimerStreamPlay->IsRunning());
    EXPECT_TRUE(LogHas(frame, kNetworkFailure));
    EXPECT_EQ(frame->m_canvasPanel->m_viewKind, 2);
    EXPECT_EQ(frame->m_canvasPanel->m_mapData, map);
}

} // namespace
