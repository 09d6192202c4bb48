// SIGTERM and SIGINT end the built program as its "終了" menu item does: started as a user
// starts it, from a program folder of its own, under Xvfb, against the in-process phrase
// site and with SDL's disk driver, it ends with status 0 within 3 s of the signal while it
// plays and during an analysis run, and leaves the day's files whole.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "PhraseSite.h"
#include "PhraseFolder.h"
#include "SpawnedProgram.h"
#include "gui/RunMessages.h"

namespace {

const std::string kRunStarted = kRunStartedLine;
const std::string kRunFinished = kRunFinishedLine;
const std::string kDecodeFailed = "音声ファイルのデコードができませんでした";
const std::string kClosing = "を受けたため、終了します。";

constexpr int kStartUpMs = 180000; // fetch, decoding and analysis on a loaded machine
constexpr int kExitMs = 3000;      // from the signal to the exit
// Twenty seconds of sound, as much as one run analyses: the run outlasts the close by far,
// and so does playing it.
constexpr int kRecordingSeconds = 20;
constexpr int kRecordingRate = 22050;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

uint32_t ReadU32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

// Bytes of the data chunk when the RIFF and data sizes both reach the file's end exactly
// (a writer cut short leaves its placeholder sizes); -1 otherwise.
long WholeWavDataBytes(const std::string& bytes) {
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 ||
        ReadU32(bytes, 4) + 8 != bytes.size())
        return -1;
    for (size_t at = 12; at + 8 <= bytes.size(); at += 8 + ReadU32(bytes, at + 4)) {
        if (bytes.compare(at, 4, "data") == 0)
            return at + 8 + ReadU32(bytes, at + 4) == bytes.size() ? long(ReadU32(bytes, at + 4))
                                                                   : -1;
    }
    return -1;
}

// waitpid's status in words, for comparing with "exit 0".
std::string Ending(int status) {
    if (WIFEXITED(status))
        return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

class SignalCloseTest : public testing::Test {
protected:
    // One recording for every case: noise made by sox, encoded by lame.
    static void SetUpTestSuite() {
        char name[] = "/tmp/sorvanta-signals-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        const std::string folder = name;
        const std::string command =
            "sox -n -r " + std::to_string(kRecordingRate) + " -b 16 -c 1 " + folder +
            "/long.wav synth " + std::to_string(kRecordingSeconds) +
            " pinknoise vol 0.3 && lame --quiet " + folder + "/long.wav " + folder + "/long.mp3";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        s_mp3 = ReadAll(folder + "/long.mp3");
        std::filesystem::remove_all(folder);
        ASSERT_FALSE(s_mp3.empty());
    }

    void SetUp() override {
        site = std::make_unique<PhraseSite>(std::vector<SitePhrase>{
            {"901", "A long phrase to stop in the middle.", "途中で止める長い句。", s_mp3, ""}});
        ASSERT_TRUE(site->Start());
        setenv("SORVANTA_PAGE_HOST", site->Url().c_str(), 1);
        setenv("SORVANTA_AUDIO_HOST", site->Url().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", folder.File("audio.raw").c_str(), 1);
        unsetenv("SDL_DISKAUDIODELAY"); // the driver's own pace: playing lasts as it would
        setenv("NO_AT_BRIDGE", "1", 1);
        // The program writes the day's files next to itself.
        std::filesystem::copy_file(SORVANTA_BIN_DIR "/sorvanta", folder.File("sorvanta"));
    }

    void TearDown() override { site->Stop(); }

    std::unique_ptr<SpawnedProgram> Start(bool interruptIgnored = false,
                                          const std::vector<std::string>& arguments = {}) {
        return std::make_unique<SpawnedProgram>(folder.File("sorvanta"), interruptIgnored,
                                                arguments);
    }

    bool FileStarted(const std::string& name) {
        std::error_code error;
        return std::filesystem::file_size(folder.File(name), error) > 0 && !error;
    }

    void ExpectDayFilesWhole() {
        EXPECT_TRUE(folder.Exists("today.html"));
        EXPECT_EQ(folder.Read("today.mp3"), s_mp3);
        const long dataBytes = WholeWavDataBytes(folder.Read("today.wav"));
        EXPECT_GE(dataBytes, long(0.99 * kRecordingSeconds * kRecordingRate * 2))
            << "today.wav is cut short";
    }

    static std::string s_mp3;
    TempProgramFolder folder;
    std::unique_ptr<PhraseSite> site;
};

std::string SignalCloseTest::s_mp3;

struct SignalCase {
    const char* what;
    std::string after; // the log line after which the signal is sent
    bool playing;      // and after the first sound reached the driver
    int signal;
    bool toGroup; // as Ctrl+C in a terminal: also to the tools the program runs
};

// A run lasts a few hundred milliseconds; on a busy machine a signal sent after its first line
// may reach the program only after its end. Such a try says nothing about a run and is made
// again; a signal that the program took during the run must cut it short.
constexpr int kTriesForARun = 5;

TEST_F(SignalCloseTest, EachSignalClosesTheWindowAndEndsWithStatusZero) {
    const SignalCase cases[] = {
        {"SIGTERM while playing", kRunFinished, true, SIGTERM, false},
        {"SIGINT while playing", kRunFinished, true, SIGINT, false},
        {"Ctrl+C while playing", kRunFinished, true, SIGINT, true},
        {"SIGTERM during a run", kRunStarted, false, SIGTERM, false},
        {"Ctrl+C during a run", kRunStarted, false, SIGINT, true},
    };
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.what);
        const bool duringARun = c.after == kRunStarted;
        bool tookItDuringARun = false;
        for (int attempt = 0; attempt < (duringARun ? kTriesForARun : 1); ++attempt) {
            std::filesystem::remove(folder.File("audio.raw"));
            std::unique_ptr<SpawnedProgram> program = Start();
            ASSERT_TRUE(program->Started());
            ASSERT_TRUE(program->WaitForLine(c.after, kStartUpMs)) << program->Output();
            if (c.playing) { // and the first samples have reached the disk driver
                ASSERT_TRUE(program->WaitUntil([&] { return FileStarted("audio.raw"); }, 60000))
                    << program->Output();
            }
            if (c.toGroup)
                program->SignalGroup(c.signal);
            else
                program->Signal(c.signal);

            int status = 0;
            ASSERT_TRUE(program->WaitForExit(kExitMs, status)) << "still running\n"
                                                               << program->Output();
            EXPECT_EQ(Ending(status), "exit 0") << program->Output();
            EXPECT_EQ(program->CountLines(kClosing), 1) << program->Output();
            EXPECT_EQ(program->CountLines(kDecodeFailed), 0) << program->Output();
            ExpectDayFilesWhole();
            if (!duringARun)
                continue;
            const int finished = program->FirstLine(kRunFinished);
            if (finished >= 0 && finished < program->FirstLine(kClosing))
                continue; // the signal came after the run: try again
            tookItDuringARun = true;
            EXPECT_EQ(finished, -1) << "the run was not cut short\n" << program->Output();
            break;
        }
        if (duringARun) {
            EXPECT_TRUE(tookItDuringARun)
                << "no signal reached the program during a run in " << kTriesForARun << " tries";
        }
    }
}

// Ctrl+C in a terminal reaches the tools the program runs as well; the decoder must go on
// to write the whole WAV, which the program then loads before it closes. The decoder is
// the real lame behind a script that says when it has started and gives the test a
// moment to press Ctrl+C.
TEST_F(SignalCloseTest, CtrlCWhileTheDecoderRunsLetsItFinish) {
    std::filesystem::remove(folder.File("lame"));
    folder.Write("lame", "#!/bin/sh\n"
                         "touch \"$(dirname \"$0\")/lame-started\"\n"
                         "sleep 1\n"
                         "exec '" SORVANTA_BIN_DIR "/lame' \"$@\"\n");
    std::filesystem::permissions(folder.File("lame"), std::filesystem::perms::owner_all);
    std::unique_ptr<SpawnedProgram> program = Start();
    ASSERT_TRUE(program->WaitUntil([&] { return folder.Exists("lame-started"); }, kStartUpMs))
        << program->Output();
    program->SignalGroup(SIGINT);

    int status = 0;
    // Decoding, loading and starting the run come first.
    ASSERT_TRUE(program->WaitForExit(15000, status)) << "still running\n" << program->Output();
    EXPECT_EQ(Ending(status), "exit 0") << program->Output();
    EXPECT_EQ(program->CountLines(kDecodeFailed), 0) << program->Output();
    EXPECT_EQ(program->CountLines(kClosing), 1) << program->Output();
    ExpectDayFilesWhole();
}

TEST_F(SignalCloseTest, SignalsDuringTheShutdownChangeNothing) {
    std::unique_ptr<SpawnedProgram> program = Start();
    ASSERT_TRUE(program->WaitForLine(kRunStarted, kStartUpMs)) << program->Output();
    program->Signal(SIGTERM);
    // Both signals in turn until the end: while the run is waited for, while the window is
    // destroyed, and after the main loop.
    int status = 0;
    int sent = 1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kExitMs);
    while (!program->WaitForExit(5, status)) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "still running\n" << program->Output();
        program->Signal(sent++ % 2 ? SIGINT : SIGTERM);
    }
    EXPECT_GT(sent, 10);
    EXPECT_EQ(Ending(status), "exit 0") << program->Output();
    EXPECT_EQ(program->CountLines(kClosing), 1) << program->Output();
}

TEST_F(SignalCloseTest, AnInterruptIgnoredAtTheStartStaysIgnored) {
    std::unique_ptr<SpawnedProgram> program = Start(true);
    ASSERT_TRUE(program->WaitForLine(kRunFinished, kStartUpMs)) << program->Output();
    program->SignalGroup(SIGINT);
    int status = 0;
    EXPECT_FALSE(program->WaitForExit(1500, status)) << program->Output();
    EXPECT_EQ(program->CountLines(kClosing), 0);
    program->Signal(SIGTERM);
    ASSERT_TRUE(program->WaitForExit(kExitMs, status)) << "still running\n" << program->Output();
    EXPECT_EQ(Ending(status), "exit 0") << program->Output();
}

// A state file that cannot be written (here a folder in its place) is reported once while
// the window exists; the program still ends with status 0 (it was killed by SIGSEGV when wx
// reported the failure after the application object was gone).
TEST_F(SignalCloseTest, AStateFileThatCannotBeWrittenIsLoggedAndTheProgramEndsWell) {
    const std::string configHome = folder.File("config");
    std::filesystem::create_directories(configHome + "/sorvanta/sorvanta.conf");
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    std::unique_ptr<SpawnedProgram> program = Start();
    unsetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(program->WaitForLine(kRunFinished, kStartUpMs)) << program->Output();
    program->Signal(SIGTERM);
    int status = 0;
    ASSERT_TRUE(program->WaitForExit(kExitMs, status)) << "still running\n" << program->Output();
    EXPECT_EQ(Ending(status), "exit 0") << program->Output();
    EXPECT_EQ(program->CountLines("ウィンドウの大きさを保存できませんでした。"), 1)
        << program->Output();
}

// The id of a visible window of the display whose title holds name; empty when none.
// (xdotool's own name search misses titles that are not Latin-1.)
std::string FindWindow(const std::string& name) {
    const char* command = "for w in $(xdotool search --onlyvisible --class . 2>/dev/null); do "
                          "printf '%s %s\\n' \"$w\" \"$(xdotool getwindowname \"$w\")\"; done";
    std::string found;
    if (FILE* pipe = popen(command, "r")) {
        char line[512];
        while (fgets(line, sizeof line, pipe)) {
            const std::string text = line;
            const size_t blank = text.find(' ');
            if (found.empty() && blank != std::string::npos &&
                text.find(name, blank) != std::string::npos)
                found = text.substr(0, blank);
        }
        pclose(pipe);
    }
    return found;
}

// The "練習帳" runs a modal loop of its own: the signal cancels the dialog and the window
// closes as from the main loop (it stayed until the learner closed the dialog).
TEST_F(SignalCloseTest, SigtermWithThePracticeLibraryOpenClosesItAndEnds) {
    std::unique_ptr<SpawnedProgram> program = Start();
    ASSERT_TRUE(program->WaitForLine(kRunFinished, kStartUpMs)) << program->Output();
    std::string main;
    ASSERT_TRUE(
        program->WaitUntil([&] { return !(main = FindWindow("Sorvanta")).empty(); }, 10000));
    // Real keys through the X server, to the focused main window, as the learner presses them.
    const std::string press = "xdotool windowfocus --sync " + main + " key ctrl+o";
    ASSERT_EQ(std::system(press.c_str()), 0) << press;
    ASSERT_TRUE(program->WaitUntil([] { return !FindWindow("練習帳").empty(); }, 20000))
        << "the practice library did not open\n"
        << program->Output();
    program->Signal(SIGTERM);
    int status = 0;
    ASSERT_TRUE(program->WaitForExit(kExitMs, status)) << "still running\n" << program->Output();
    EXPECT_EQ(Ending(status), "exit 0") << program->Output();
    EXPECT_EQ(program->CountLines(kClosing), 1) << program->Output();
}

// A canonical mono header claiming 4 GiB less a byte of data over a sparse file of that
// size: the peak scan reads every byte.
void WriteLongSparseWav(const std::string& path) {
    std::string header = "RIFF....WAVEfmt ";
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            header += char(value >> (8 * i));
    };
    put(16, 4);
    put(1, 2);         // PCM
    put(1, 2);         // mono
    put(22050, 4);     // rate
    put(22050 * 2, 4); // bytes a second
    put(2, 2);
    put(16, 2);
    header += "data";
    put(0xFFFFFFFF, 4);
    std::ofstream(path, std::ios::binary) << header;
    std::filesystem::resize_file(path, header.size() + 0xFFFFFFFFull);
}

// SIGTERM during the peak scan of a long recording: the scan stops and the program ends at
// once (it went on scanning for seconds on the GUI thread).
TEST_F(SignalCloseTest, SigtermDuringTheScanOfALongRecordingEndsAtOnce) {
    const std::string path = folder.File("long.wav");
    WriteLongSparseWav(path);
    std::unique_ptr<SpawnedProgram> program = Start(false, {path});
    ASSERT_TRUE(program->WaitForLine(path + " を読み込みます。", kStartUpMs)) << program->Output();
    program->Signal(SIGTERM);
    int status = 0;
    ASSERT_TRUE(program->WaitForExit(kExitMs, status)) << "still running\n" << program->Output();
    EXPECT_EQ(Ending(status), "exit 0") << program->Output();
    EXPECT_EQ(program->CountLines(kClosing), 1) << program->Output();
    if (program->CountLines(kRunStarted) == 0) { // the signal came during the scan
        EXPECT_EQ(program->CountLines("読み込みを中止しました。"), 1) << program->Output();
    }
}

// A file name that is not UTF-8 (a Latin-1 name as unpacked from an archive): wx dropped it
// and the program fetched instead. It is refused with one line, shown with a replacement
// character; nothing is fetched and the day's files stay.
TEST_F(SignalCloseTest, ANameThatIsNotUtf8IsRefusedAndNothingIsFetched) {
    const std::string latin1 = folder.File("caf\xE9.wav");
    for (const char* name : {"today.html", "today.mp3", "today.wav"})
        folder.Write(name, "previous run");
    folder.Write("caf\xE9.wav", "RIFF");
    std::unique_ptr<SpawnedProgram> program = Start(false, {latin1});
    const std::string refusal =
        folder.File("caf\xEF\xBF\xBD.wav") + " はファイル名が UTF-8 ではないため開きませんでした。";
    ASSERT_TRUE(program->WaitForLine(refusal, kStartUpMs)) << program->Output();
    ASSERT_TRUE(program->WaitUntil([] { return !FindWindow("Sorvanta").empty(); }, 20000));
    program->Signal(SIGTERM);
    int status = 0;
    ASSERT_TRUE(program->WaitForExit(kExitMs, status)) << "still running\n" << program->Output();
    EXPECT_EQ(Ending(status), "exit 0") << program->Output();
    EXPECT_EQ(program->CountLines("インターネットにアクセスしています"), 0) << program->Output();
    EXPECT_EQ(program->CountLines("を開きます。"), 0) << program->Output();
    for (const char* name : {"today.html", "today.mp3", "today.wav"})
        EXPECT_EQ(folder.Read(name), "previous run") << name;
}

// In the C locale wx would decode a UTF-8 argument as Latin-1: the name is taken as bytes.
TEST_F(SignalCloseTest, AJapaneseNameOpensInTheCLocale) {
    std::filesystem::copy_file(SORVANTA_TEST_DATA "/speech_44k.wav", folder.File("練習.wav"));
    setenv("LC_ALL", "C", 1);
    std::unique_ptr<SpawnedProgram> program = Start(false, {folder.File("練習.wav")});
    unsetenv("LC_ALL");
    ASSERT_TRUE(program->WaitForLine(folder.File("練習.wav") + " を読み込みます。", kStartUpMs))
        << program->Output();
    program->Signal(SIGTERM);
    int status = 0;
    ASSERT_TRUE(program->WaitForExit(kExitMs, status)) << "still running\n" << program->Output();
    EXPECT_EQ(Ending(status), "exit 0") << program->Output();
}

} // namespace
