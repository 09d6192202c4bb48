/*
 * Runs the whole program against a local phrase site that serves only the first phrase from the
 * list loaded from the site's binary folder. SetUp points the program's page and audio hosts at
 * that site through environment variables and sends SDL to its disk driver, which writes into the
 * program folder, all before the shown window is made. Tests wait by pumping events and polling
 * the window's log lines through WaitForLog and LogIndex, and read back what the device was given
 * with AudioWritten. TearDown destroys the window before stopping the player and the site.
 */
#include "WholeProgramFixture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "gui/RunMessages.h"
#include "gui/frame/MyFrame.h"
#include "GuiTestUtil.h"
#include "platform/SoundPlayer.h"

const std::string kRunStarted = kRunStartedLine;
const std::string kRunFinished = kRunFinishedLine;
const std::string kRunInterrupted = kRunInterruptedLine;
const std::string kNothingToAnalyse = "解析できる録音がないため、表示は変わりません。";

void WholeProgramTest::SetUp() {
    std::string error;
    std::vector<SitePhrase> phrases = LoadSitePhrases(SORVANTA_BIN_DIR "/phrase-site", error);
    ASSERT_FALSE(phrases.empty()) << error;
    site = std::make_unique<PhraseSite>(std::vector<SitePhrase>{phrases[0]});
    ASSERT_TRUE(site->Start());
    setenv("SORVANTA_PAGE_HOST", site->Url().c_str(), 1);
    setenv("SORVANTA_AUDIO_HOST", site->Url().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", folder.File("audio.raw").c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    frame = MakeShownFrame();
}

void WholeProgramTest::TearDown() {
    if (frame)
        DestroyFrame(frame);
    SoundPlayer::Stop();
    site->Stop();
}

bool WholeProgramTest::WaitForLog(const std::string& text, int timeoutMs, int from) {
    const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
    while (wxGetLocalTimeMillis() < end) {
        if (LogIndex(text, from) >= 0)
            return true;
        PumpEvents(10);
    }
    // One last look after the deadline catches a line that arrived during the final PumpEvents.
    return LogIndex(text, from) >= 0;
}

void WholeProgramTest::StartUpAndWait() {
    frame->StartUp(wxEmptyString);
    ASSERT_TRUE(WaitForLog(kRunFinished));
    // The words are aligned on a worker after the run; its log line comes before the test's.
    const wxLongLong end = wxGetLocalTimeMillis() + 30000;
    while (frame->m_words->Busy() && wxGetLocalTimeMillis() < end)
        PumpEvents(10);
    ASSERT_FALSE(frame->m_words->Busy());
    PumpEvents(50);
}

int WholeProgramTest::LogIndex(const std::string& text, int from) {
    const std::vector<std::string> lines = LogTexts(frame);
    for (int i = from; i < int(lines.size()); ++i)
        if (lines[i] == text)
            return i;
    return -1;
}

std::string WholeProgramTest::MakeWav(const std::string& name, const std::string& format,
                                      const std::string& effect) {
    const std::string path = folder.File(name);
    std::string quoted; // the folder's name holds quotes of its own
    for (char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    const std::string command = "sox -n " + format + " '" + quoted + "' " + effect;
    // EXPECT rather than ASSERT: the path is returned even when sox fails, and the load that
    // follows reports the missing or broken file.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return path;
}

void WholeProgramTest::LoadFile(const std::string& path) {
    frame->m_wavPath = wxString::FromUTF8(path);
    // With no slash, rfind gives npos and npos + 1 is 0, so the whole path becomes the name.
    frame->m_wavName = wxString::FromUTF8(path.substr(path.rfind('/') + 1));
    frame->LoadRecording();
}

std::vector<int16_t> WholeProgramTest::AudioWrittenFrom(const int16_t* sound, int n) {
    const std::vector<int16_t> written = AudioWritten();
    // When the first n samples never occur, search returns end and the result is empty; with n of
    // 0 it matches at the start and everything is returned.
    const auto first = std::search(written.begin(), written.end(), sound, sound + n);
    return std::vector<int16_t>(first, written.end());
}

std::vector<int16_t> WholeProgramTest::AudioWritten() {
    std::ifstream in(folder.File("audio.raw"), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Samples are copied in host byte order, and an odd trailing byte is dropped: 7 bytes give 3
    // samples.
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}
