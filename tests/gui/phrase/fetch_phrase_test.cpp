// Fetching the day's phrase against the local phrase site on 127.0.0.1, with the real nkf
// and lame in a temporary program folder: success, each failure, missing tools, a hung
// server while the window keeps repainting.
#include <gtest/gtest.h>
#include <glib.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "PhraseSite.h"
#include "gui/frame/MyFrame.h"
#include "gui/canvas/myCanvasPanel.h"
#include "GuiTestUtil.h"
#include "core/phrase/ShiftJis.h"
#include "platform/Download.h"
#include "PhraseFolder.h"

namespace {

const std::string kNetworkFailure =
    "ファイルの取得ができませんでした。ネットワーク環境をご確認ください";
const std::string kScript = "Let’s call it a day & go home.";
const std::string kTranslation = "今日はここまでにして帰りましょう。";

std::unique_ptr<PhraseSite> MakeSite() {
    std::string error;
    // Only the first phrase found in the phrase-site folder is used. Its name, script and
    // translation are replaced, so the tests can predict every log line and member.
    std::vector<SitePhrase> phrases = LoadSitePhrases(SORVANTA_BIN_DIR "/phrase-site", error);
    if (phrases.empty()) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    SitePhrase phrase = phrases[0];
    phrase.name = "20261215";
    phrase.script = kScript;
    phrase.translation = kTranslation;
    auto site = std::make_unique<PhraseSite>(std::vector<SitePhrase>{phrase});
    // A failed start is only recorded as a failure; the site is still returned, and the tests then
    // run against it.
    EXPECT_TRUE(site->Start());
    // The last argument 1 overwrites the variables, so each test's site replaces the address of
    // the previous test's site. The page and the audio come from the same server.
    setenv("SORVANTA_PAGE_HOST", site->Url().c_str(), 1);
    setenv("SORVANTA_AUDIO_HOST", site->Url().c_str(), 1);
    return site;
}

// A canonical 44-byte-header PCM WAV: RIFF, WAVE, 16-byte fmt chunk, 16 bits, data chunk.
void ExpectReadableWav(const std::string& bytes) {
    // At least 45 bytes are required: the header reads go up to byte 43, and a 44-byte file would
    // carry an empty data chunk.
    ASSERT_GT(bytes.size(), 44u);
    // Little-endian 16-bit read: the bytes 0x01 0x00 at `at` give 1. The uint8_t casts keep a high
    // byte such as 0xFF from sign-extending.
    auto u16 = [&](size_t at) { return uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8; };
    // Two little-endian 16-bit halves make the 32-bit field, with the higher half coming from at +
    // 2.
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1);                     // PCM
    EXPECT_TRUE(u16(22) == 1 || u16(22) == 2); // channels
    EXPECT_EQ(u16(34), 16);                    // bits per sample
    EXPECT_EQ(bytes.substr(36, 4), "data");
    // The data chunk's size must equal everything after the header. A 1044-byte file must claim
    // 1000.
    EXPECT_EQ(u32(40), bytes.size() - 44);
}

// Each test gets its own program folder, a running local site, and a shown frame. The site starts
// first, so its host variables are set before the frame exists. TearDown destroys the frame before
// it stops the site.
class FetchPhraseTest : public testing::Test {
protected:
    void SetUp() override {
        site = MakeSite();
        ASSERT_TRUE(site);
        frame = MakeShownFrame();
    }
    void TearDown() override {
        DestroyFrame(frame);
        site->Stop();
    }
    void ClearLog() { frame->m_lboxLog->Clear(); }
    // The page keeps the ampersand as the entity "&amp;", and the frame stores the script as the
    // page has it, in Shift_JIS, without decoding the entity.
    std::string SiteScript() const { return Utf8ToShiftJis("Let’s call it a day &amp; go home."); }

    // The folder is declared first, so it outlives the site and the frame when the fixture is
    // destroyed.
    TempProgramFolder folder;
    std::unique_ptr<PhraseSite> site;
    MyFrame* frame = nullptr;
};

TEST_F(FetchPhraseTest, LeavesTheThreeFilesAndTheMembers) {
    ASSERT_TRUE(frame->FetchTodaysPhrase());

    const std::string html = folder.Read("today.html");
    // The saved page must hold the translation in Shift_JIS and must not hold the UTF-8 bytes,
    // which shows that the page went through nkf.
    EXPECT_NE(html.find(Utf8ToShiftJis(kTranslation)), std::string::npos) << "not Shift_JIS";
    EXPECT_EQ(html.find(kTranslation), std::string::npos);
    // The MP3 must be byte-for-byte what the site serves; today.wav is then checked only for a
    // readable header.
    EXPECT_EQ(folder.Read("today.mp3"), site->TodaysPhrase().mp3);
    ExpectReadableWav(folder.Read("today.wav"));
    EXPECT_FALSE(folder.Exists("pwned")); // the folder's name went to no shell

    EXPECT_EQ(frame->m_script, SiteScript());
    EXPECT_EQ(frame->m_translation, Utf8ToShiftJis(kTranslation));
    EXPECT_EQ(frame->m_wavPath.utf8_string(), folder.File("today.wav"));
    EXPECT_EQ(frame->m_wavName, "today.wav");
    EXPECT_EQ(frame->m_saveDir.utf8_string(), folder.Path());
    // The phrase name is "phrase" followed by the site phrase's name set in MakeSite, giving
    // "phrase20261215".
    EXPECT_EQ(frame->m_phraseName, "phrase20261215");

    // The full log of a good fetch, in order. The audio line carries the site's audio URL, and the
    // script line shows the entity as served.
    const std::vector<std::string> expected = {
        "インターネットにアクセスしています",
        "スクリプト:Let’s call it a day &amp; go home. found.",
        "日本語訳:" + kTranslation + " found.",
        "音声:" + site->AudioUrl() + " found.",
        "ファイルを取得しました",
    };
    EXPECT_EQ(LogTexts(frame), expected);
}

// One injected site fault. scriptReplaced tells whether m_script still ends up taken from the page
// although the fetch as a whole fails.
struct FailureCase {
    SiteFault fault;
    bool scriptReplaced;
    std::vector<std::string> logAfterStart; // the lines after "インターネットにアクセスしています"
};

TEST_F(FetchPhraseTest, EachFailureLogsOneMessageAndKeepsWhatItMust) {
    const std::string found[] = {"スクリプト:Let’s call it a day &amp; go home. found.",
                                 "日本語訳:" + kTranslation + " found."};
    const std::string audioFound = "音声:" + site->AudioUrl() + " found.";
    // The cases follow the fetch's steps: the page, the audio address in it, the audio download,
    // and the decoding of what came.
    const FailureCase cases[] = {
        {SiteFault::pageMissing, false, {kNetworkFailure}},
        {SiteFault::noAudioAddress,
         false,
         {found[0], found[1], "音声ファイル名が得られませんでした"}},
        {SiteFault::audioMissing, true, {found[0], found[1], audioFound, kNetworkFailure}},
        {SiteFault::notMp3,
         true,
         {found[0], found[1], audioFound, "ファイルを取得しました",
          "音声ファイルのデコードができませんでした"}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        // Known contents in all three files show, for each case, which files the failed fetch
        // rewrote, removed or left alone.
        for (const char* name : {"today.html", "today.mp3", "today.wav"})
            folder.Write(name, "previous run");
        // The "old" values show which members a failed fetch overwrote; the translation is reset
        // here but not checked afterwards.
        frame->m_script = frame->m_translation = "old";
        frame->m_wavPath = frame->m_saveDir = frame->m_phraseName = frame->m_wavName = "old";
        site->SetFault(c.fault);
        // Without this, the previous case's lines would be compared as well.
        ClearLog();

        EXPECT_FALSE(frame->FetchTodaysPhrase());

        std::vector<std::string> expected = {"インターネットにアクセスしています"};
        expected.insert(expected.end(), c.logAfterStart.begin(), c.logAfterStart.end());
        EXPECT_EQ(LogTexts(frame), expected);
        // Only audioMissing and notMp3 replace the script, since the page was read before the
        // audio step failed. No case replaces the recording's path, name, folder or phrase name.
        EXPECT_EQ(frame->m_script, c.scriptReplaced ? SiteScript() : "old");
        EXPECT_EQ(frame->m_wavPath, "old");
        EXPECT_EQ(frame->m_wavName, "old");
        EXPECT_EQ(frame->m_saveDir, "old");
        EXPECT_EQ(frame->m_phraseName, "old");
        if (c.fault == SiteFault::pageMissing) { // nothing came: the last fetch's files stay
            for (const char* name : {"today.html", "today.mp3", "today.wav"})
                EXPECT_EQ(folder.Read(name), "previous run") << name;
            continue;
        }
        // Once the page came, today.html is rewritten. today.mp3 survives only when the download
        // succeeded but the decoding failed, and today.wav is gone in every one of these cases.
        EXPECT_NE(folder.Read("today.html"), "previous run");
        EXPECT_EQ(folder.Exists("today.mp3"), c.fault == SiteFault::notMp3);
        EXPECT_FALSE(folder.Exists("today.wav"));
    }
}

// With the markers split over lines, the fetch still succeeds, but both texts become empty and
// neither "found" line is logged.
TEST_F(FetchPhraseTest, MarkersOnDifferentLinesGiveEmptyTexts) {
    site->SetFault(SiteFault::markersSplit);
    frame->m_script = frame->m_translation = "old";
    ASSERT_TRUE(frame->FetchTodaysPhrase());
    EXPECT_EQ(frame->m_script, "");
    EXPECT_EQ(frame->m_translation, "");
    const std::vector<std::string> expected = {"インターネットにアクセスしています",
                                               "音声:" + site->AudioUrl() + " found.",
                                               "ファイルを取得しました"};
    EXPECT_EQ(LogTexts(frame), expected);
}

// A response that arrives slowly must still be saved completely, and not cut off short of the
// stall limit.
TEST_F(FetchPhraseTest, ASlowTrickleStillArrivesWhole) {
    site->SetFault(SiteFault::slowTrickle);
    ASSERT_TRUE(frame->FetchTodaysPhrase());
    EXPECT_EQ(folder.Read("today.mp3"), site->TodaysPhrase().mp3);
    EXPECT_EQ(frame->m_translation, Utf8ToShiftJis(kTranslation));
}

TEST_F(FetchPhraseTest, MissingNkfOnlyWarnsAndThePageIsReadUnconverted) {
    // Without nkf, the fetch goes on: the failed command is logged right after the first line,
    // then a warning, and the translation stays in UTF-8.
    std::remove(folder.File("nkf").c_str());
    ASSERT_TRUE(frame->FetchTodaysPhrase());
    const std::vector<std::string> log = LogTexts(frame);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[1], "Execution of command '" + folder.File("nkf") + "' failed");
    EXPECT_EQ(log[2], "日本語に文字化けの可能性があります");
    EXPECT_EQ(frame->m_translation, kTranslation); // still UTF-8
}

TEST_F(FetchPhraseTest, MissingLameFailsTheDecodingAndKeepsTheOldRecording) {
    // Without lame, the failed command and the decoding message are the last two log lines. The
    // MP3 stays and m_wavPath is not replaced.
    std::remove(folder.File("lame").c_str());
    frame->m_wavPath = "old";
    EXPECT_FALSE(frame->FetchTodaysPhrase());
    const std::vector<std::string> log = LogTexts(frame);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "Execution of command '" + folder.File("lame") + "' failed");
    EXPECT_EQ(log.back(), "音声ファイルのデコードができませんでした");
    EXPECT_EQ(frame->m_wavPath, "old");
    EXPECT_TRUE(folder.Exists("today.mp3"));
}

TEST_F(FetchPhraseTest, WithTheNetworkDownASecondRunKeepsTheFirstRunsMembers) {
    ASSERT_TRUE(frame->FetchTodaysPhrase());
    // The first run's path is kept to compare with what the failed second run leaves.
    const wxString wavPath = frame->m_wavPath;
    // With the server stopped, the second fetch cannot reach the page, so it must log only the
    // network-failure message.
    site->Stop();
    ClearLog();

    EXPECT_FALSE(frame->FetchTodaysPhrase());
    const std::vector<std::string> expected = {"インターネットにアクセスしています",
                                               kNetworkFailure};
    EXPECT_EQ(LogTexts(frame), expected);
    // The fetch failed before anything came: the day's files stay as the first run left them.
    EXPECT_EQ(folder.Read("today.mp3"), site->TodaysPhrase().mp3);
    EXPECT_TRUE(folder.Exists("today.html"));
    EXPECT_TRUE(folder.Exists("today.wav"));
    EXPECT_EQ(frame->m_wavPath, wavPath);
    EXPECT_EQ(frame->m_script, SiteScript());
    EXPECT_EQ(frame->m_phraseName, "phrase20261215");
}

TEST_F(FetchPhraseTest, ThePhrasePageIsNotOpenedBeforeAFetch) {
    // Opening the phrase page before any fetch must log nothing.
    wxCommandEvent event(wxEVT_MENU, ID_PHRASE_PAGE);
    frame->ProcessWindowEvent(event);
    EXPECT_TRUE(LogTexts(frame).empty());
}

// While the page request hangs: the frame is disabled, and a window that asks for a
// repaint gets it.
struct WaitProbe {
    // The frame whose enabled state is sampled and whose canvas is asked to repaint.
    MyFrame* frame = nullptr;
    bool ran = false;
    bool frameWasEnabled = true;
    // The paint count at the moment of the probe; a later count above it means a paint was served
    // during the wait.
    int paintsBefore = 0;
    int paints = 0;
};

// Runs once from the GLib main loop, so it can only fire if the fetch keeps that loop running
// while it waits. It records the enabled state, notes the paint count and asks for a repaint.
gboolean ProbeWhileWaiting(gpointer data) {
    WaitProbe& probe = *static_cast<WaitProbe*>(data);
    probe.ran = true;
    probe.frameWasEnabled = probe.frame->IsEnabled();
    probe.paintsBefore = probe.paints;
    probe.frame->m_canvasPanel->Refresh();
    return G_SOURCE_REMOVE;
}

TEST_F(FetchPhraseTest, AHungServerEndsWithinTheStallTimeoutWhileTheWindowRepaints) {
    site->SetFault(SiteFault::hang);
    WaitProbe probe;
    probe.frame = frame;
    // Skip lets the panel's own paint handler still run after the count.
    frame->m_canvasPanel->Bind(wxEVT_PAINT, [&probe](wxPaintEvent& event) {
        ++probe.paints;
        event.Skip();
    });
    // The probe runs a second into the stall and the paint it asks for comes during the rest.
    constexpr long kStallSeconds = 3;
    // The frame's stall limit is lowered to 3 s. The default limit must be longer, which the check
    // on the elapsed time relies on.
    frame->m_downloadLimits.stallSeconds = kStallSeconds;
    // 1000 ms into the 3 s stall, which leaves about two seconds for the requested paint to
    // arrive.
    g_timeout_add(1000, ProbeWhileWaiting, &probe);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(frame->FetchTodaysPhrase());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // A fetch that ended before 2.5 s would have ended for some reason other than the stall.
    EXPECT_GE(seconds, kStallSeconds - 0.5) << "ended by the stall limit, not before";
    EXPECT_LT(seconds, DownloadLimits().stallSeconds) << "the frame's stall limit was used";
    EXPECT_EQ(LogTexts(frame).back(), kNetworkFailure);
    EXPECT_TRUE(probe.ran);
    EXPECT_FALSE(probe.frameWasEnabled);
    EXPECT_GT(probe.paints, probe.paintsBefore);
    // The frame is enabled again once the failed fetch returns.
    EXPECT_TRUE(frame->IsEnabled());
}

} // namespace
