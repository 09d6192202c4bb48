// Opening recordings of one's own: a saved phrase with the phrase site down, an MP3 with a
// .txt script, a WAV without a script; from the command line (the real program and the
// function it calls) and by a drop. The day's files are never touched.
#include "OwnMaterialFixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <glib.h>
#include <wx/dnd.h>

#include "core/analysis/CWorkMemory.h"
#include "core/phrase/ShiftJis.h"
#include "core/wave/CWavPara.h"
#include "gui/MyApp.h"
#include "gui/ShiftJisText.h"
#include "gui/canvas/myCanvasPanel.h"
#include "gui/frame/MyFrame.h"
#include "GuiTestUtil.h"
#include "platform/SoundPlayer.h"
#include "platform/WorkingFolder.h"

namespace {

const std::string kNoScript = "この録音にはスクリプトがありません。";
const std::string kFetching = "インターネットにアクセスしています";

// The lower canvas shows the spectrogram of the work memory, with grey levels drawn.
void ExpectSpectrogramShown(MyFrame* frame) {
    EXPECT_EQ(frame->m_canvasPanel->m_viewKind, 2);
    EXPECT_EQ(frame->m_canvasPanel->m_mapData, frame->m_workPara->m_wideDbMap);
    EXPECT_EQ(frame->m_canvasPanel->m_mapFrames, frame->m_workPara->m_repeatTimes);
    const wxImage image = frame->m_canvasPanel->m_camvasBitmap->ConvertToImage();
    int lit = 0;
    for (int x = 40; x < image.GetWidth() - 40; x += 3)
        for (int y = 10; y < image.GetHeight() - 10; y += 3)
            lit += image.GetRed(x, y) > 60;
    EXPECT_GT(lit, 100);
}

// Each of lines appears in the log, in this order.
void ExpectInOrder(const std::vector<std::string>& log, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
        while (at < log.size() && log[at] != line)
            ++at;
        ASSERT_LT(at, log.size()) << "missing or out of order: " << line;
        ++at;
    }
}

TEST_F(OwnMaterialTest, YesterdaysSavedPhraseOpensAtStartWithTheSiteDown) {
    StartUpAndWait();
    Press(ID_SAVE, wxEVT_MENU);
    const std::string name = frame->m_phraseName.utf8_string();
    const std::string saved = folder.File(name + ".wav");
    const std::string script = FromShiftJis(frame->m_script).utf8_string();
    const std::string translation = FromShiftJis(frame->m_translation).utf8_string();
    ASSERT_TRUE(folder.Exists(name + ".ScrTrn"));
    const std::string savedWav = folder.Read(name + ".wav");
    const std::string savedScrTrn = folder.Read(name + ".ScrTrn");

    // The next day, offline: a new start of the program on the saved phrase.
    site->Stop();
    DestroyFrame(frame);
    frame = MakeShownFrame();
    const FolderSnapshot before = Snapshot(folder.Path());
    wxArrayString arguments;
    arguments.Add(wxString::FromUTF8(saved));
    frame->StartUp(StartUpFileArgument(arguments)); // as the program's start does
    ASSERT_TRUE(WaitForLog(kRunFinished));
    PumpEvents(50);

    const std::vector<std::string> log = LogTexts(frame);
    ExpectInOrder(log, {saved + " を開きます。", saved + " を読み込みます。",
                        "スクリプト:" + script + " found.", "日本語訳:" + translation + " found.",
                        "パラメータを表示します。", kRunStarted, kRunFinished});
    EXPECT_EQ(LogIndex(kFetching), -1);
    ExpectSpectrogramShown(frame);
    EXPECT_TRUE(SoundPlayer::IsPlaying());
    Press(ID_SHOW_SCRIPT_BUTTON);
    EXPECT_EQ(Shown(), script);
    Press(ID_SHOW_TRANSLATION_BUTTON);
    EXPECT_EQ(Shown(), translation);
    EXPECT_EQ(Snapshot(folder.Path()), before);

    // Practised offline: the score goes into the history under the phrase's name.
    frame->m_decttext->SetValue(wxString::FromUTF8(script));
    Press(ID_CHECK_DICTATION_BUTTON);
    const std::string history = folder.Read("history.tsv");
    EXPECT_NE(history.find("\t" + name + "\t"), std::string::npos) << history;
    EXPECT_EQ(history.substr(history.size() - 11), "\tdictation\n");

    // Saving it again: the recording is its own copy and stays whole.
    frame->m_lboxLog->Clear();
    Press(ID_SAVE, wxEVT_MENU);
    const std::vector<std::string> saving = {folder.Path() + "/" + name + ".wav saved.",
                                             name + ".wav and " + name + ".ScrTrn saved."};
    EXPECT_EQ(LogTexts(frame), saving);
    EXPECT_EQ(folder.Read(name + ".wav"), savedWav);
    EXPECT_EQ(folder.Read(name + ".ScrTrn"), savedScrTrn);
}

TEST_F(OwnMaterialTest, AnMp3WithATxtScriptIsDecodedOutsideTheProgramFolder) {
    WriteDaysFiles();
    const std::string mp3 = Write("lesson one.mp3", Read(SiteMp3()));
    Write("lesson one.txt", "Let’s call it a day & go.\n今日はここまで。\n");
    const FolderSnapshot programFolder = Snapshot(folder.Path());
    const int requests = site->RequestCount();

    ASSERT_TRUE(OpenAndWait(mp3));

    ExpectInOrder(LogTexts(frame),
                  {mp3 + " を開きます。", "スクリプト:Let’s call it a day & go. found.",
                   "日本語訳:今日はここまで。 found.", kRunFinished});
    EXPECT_EQ(site->RequestCount(), requests) << "no network access";
    EXPECT_EQ(Snapshot(folder.Path()), programFolder);
    const std::string decoded = frame->m_wavPath.utf8_string();
    EXPECT_EQ(decoded.rfind(WorkingFolder(), 0), 0u) << decoded;
    EXPECT_EQ(frame->m_wavePara->m_sampleFreq, 22050);
    EXPECT_EQ(frame->m_script, Utf8ToShiftJis("Let’s call it a day & go."));
    ExpectSpectrogramShown(frame);

    // Saved under its own base name, in the program folder.
    Press(ID_SAVE_BUTTON);
    EXPECT_EQ(folder.Read("lesson one.wav"), Read(decoded));
    EXPECT_EQ(folder.Read("lesson one.ScrTrn"),
              Utf8ToShiftJis("Let’s call it a day & go.\r\n今日はここまで。\r\n0\r\n"));
    EXPECT_EQ(folder.Read("today.wav"), "RIFF the day's decoded recording");

    // A second MP3 replaces the first one's working file.
    const std::string second = Write("second.mp3", Read(SiteMp3()));
    ASSERT_TRUE(OpenAndWait(second));
    EXPECT_NE(frame->m_wavPath.utf8_string(), decoded);
    EXPECT_FALSE(std::filesystem::exists(decoded));
}

TEST_F(OwnMaterialTest, AWavWithoutAScriptPlaysAndTheScriptCommandsSaySo) {
    WriteDaysFiles();
    const FolderSnapshot programFolder = Snapshot(folder.Path());
    const std::string wav = Write("plain.wav", Read(SpeechWav()));
    frame->m_postext->SetValue("the last phrase's script");

    ASSERT_TRUE(OpenAndWait(wav));
    EXPECT_EQ(Shown(), "") << "another recording's script is not shown";
    frame->m_postext->SetValue("before");
    const std::vector<std::string> opening = LogTexts(frame);
    ExpectInOrder(opening,
                  {wav + " を開きます。", wav + " を読み込みます。", kNoScript, kRunFinished});
    ExpectSpectrogramShown(frame);
    EXPECT_TRUE(SoundPlayer::IsPlaying());

    const int from = int(opening.size());
    frame->m_decttext->SetValue("hello");
    Press(ID_SHOW_SCRIPT_BUTTON);
    Press(ID_SHOW_TRANSLATION, wxEVT_MENU);
    Press(ID_CHECK_DICTATION_BUTTON);
    frame->ProcShowScript();
    const std::vector<std::string> fourTimes(4, kNoScript);
    EXPECT_EQ(LogFrom(from), fourTimes);
    EXPECT_EQ(Shown(), "before");
    EXPECT_EQ(Snapshot(folder.Path()), programFolder) << "no score without a script";
}

TEST_F(OwnMaterialTest, TheCommandLineArgumentIsMadeAbsoluteAndExtraOnesAreNamed) {
    EXPECT_EQ(StartUpFileArgument(wxArrayString()), "");
    const wxString cwd = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(Own(""))));
    wxArrayString arguments;
    arguments.Add("talk.wav");
    EXPECT_EQ(StartUpFileArgument(arguments).utf8_string(), Own("talk.wav"));
    EXPECT_TRUE(LogTexts(frame).empty());
    arguments.Add("more.wav");
    EXPECT_EQ(StartUpFileArgument(arguments).utf8_string(), Own("talk.wav"));
    wxSetWorkingDirectory(cwd);
    EXPECT_TRUE(LogHas(frame, "引数が 2 個あります。最初の1個だけを開きます。"));
}

// What the status line showed at each turn of the window's own loop (a GLib timeout, as the
// window's repaints come) while the test waits in a call.
struct StatusWatch {
    MyFrame* frame;
    std::vector<std::string> seen;
};

gboolean noteStatus(gpointer data) {
    StatusWatch* watch = static_cast<StatusWatch*>(data);
    watch->seen.push_back(watch->frame->GetStatusBar()->GetStatusText(0).utf8_string());
    return G_SOURCE_CONTINUE;
}

// A header claiming 1 GiB of data over a sparse file: the scan reads every byte. It runs on
// a worker while the window's loop goes on, with its progress in the status line (the
// window froze for the whole scan).
TEST_F(OwnMaterialTest, ALongRecordingIsScannedWhileTheWindowAnswers) {
    std::string header = Read(SpeechWav()).substr(0, 44);
    const std::string size("\x00\x00\x00\x40", 4); // 1 GiB, 2^29 mono frames
    header.replace(40, 4, size);
    const std::string path = Write("long.wav", header);
    ASSERT_EQ(truncate(path.c_str(), 44 + 0x40000000LL), 0);

    StatusWatch watch{frame, {}};
    const guint source = g_timeout_add(20, noteStatus, &watch);
    const bool opened = OpenAndWait(path);
    g_source_remove(source);
    ASSERT_TRUE(opened);
    EXPECT_EQ(frame->m_wavePara->m_fileSamples, 0x20000000);
    int progressShown = 0;
    for (const std::string& status : watch.seen)
        progressShown += status.rfind("読み込み中 ", 0) == 0;
    EXPECT_GT(progressShown, 0) << "the loop did not run during the scan";
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(0).empty());
}

TEST_F(OwnMaterialTest, TheProgramStartedWithAFileOpensItAndFetchesNothing) {
    // The real program in a program folder of its own, started as a user would.
    const std::string program = folder.File("sorvanta");
    std::filesystem::copy_file(SORVANTA_BIN_DIR "/sorvanta", program);
    WriteDaysFiles();
    const std::string wav = Write("my talk.wav", Read(SpeechWav()));
    Write("my talk.txt", "Hello there.\nこんにちは。\n");
    const std::string logPath = folder.File("stderr.log");

    // Everything the child needs is made before fork: this process has threads.
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(log, 0);
    std::vector<std::string> environment = {"SDL_AUDIODRIVER=dummy"};
    for (char** variable = environ; *variable; ++variable)
        if (std::string(*variable).rfind("SDL_AUDIODRIVER=", 0) != 0)
            environment.push_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(&variable[0]);
    envp.push_back(nullptr);
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(wav.c_str()),
                          nullptr};
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        dup2(log, STDERR_FILENO);
        execve(program.c_str(), argv, envp.data());
        _exit(127);
    }
    close(log);
    std::string text;
    for (int i = 0; i < 600 && text.find(kRunFinished) == std::string::npos; ++i) {
        wxMilliSleep(50);
        text = Read(logPath);
    }
    kill(child, SIGKILL); // the program has no way to be ended from outside but its window
    waitpid(child, nullptr, 0);

    EXPECT_NE(text.find(wav + " を開きます。"), std::string::npos) << text;
    EXPECT_NE(text.find("スクリプト:Hello there. found."), std::string::npos) << text;
    EXPECT_NE(text.find("日本語訳:こんにちは。 found."), std::string::npos) << text;
    EXPECT_NE(text.find(kRunFinished), std::string::npos) << text;
    EXPECT_EQ(text.find(kFetching), std::string::npos) << text;
    EXPECT_EQ(site->RequestCount(), 0);
    EXPECT_EQ(folder.Read("today.wav"), "RIFF the day's decoded recording");
}

TEST_F(OwnMaterialTest, ADroppedFileIsOpenedAndOfSeveralTheFirst) {
    WriteDaysFiles();
    const FolderSnapshot programFolder = Snapshot(folder.Path());
    const std::string wav = Write("dropped.wav", Read(SpeechWav()));
    auto* target = dynamic_cast<wxFileDropTarget*>(frame->GetDropTarget());
    ASSERT_NE(target, nullptr);
    wxArrayString files;
    files.Add(wxString::FromUTF8(wav));
    files.Add(wxString::FromUTF8(Own("other.wav")));

    EXPECT_TRUE(target->OnDropFiles(10, 10, files));
    ASSERT_TRUE(WaitForLog(kRunFinished));
    ExpectInOrder(LogTexts(frame), {"2 個のファイルのうち、最初の1個だけを開きます。",
                                    wav + " を開きます。", kRunFinished});
    EXPECT_EQ(LogIndex(Own("other.wav") + " を開きます。"), -1);
    EXPECT_EQ(frame->m_phraseName, "dropped");
    EXPECT_EQ(Snapshot(folder.Path()), programFolder);
}

} // namespace
