// The dictation score: "正解 N / M 語" in the log and one line per check appended to
// history.tsv in the program folder; a history that cannot be written is reported once; why
// the missed words were missed, the same in the window as from the batch tool.
#include "OwnMaterialFixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "gui/frame/MyFrame.h"
#include "GuiTestUtil.h"

namespace {

// The batch tool run with args (no shell), its standard output into out; its exit status.
int runAnalyzeTool(const std::vector<std::string>& args, const std::string& out) {
    const std::string tool = std::string(SORVANTA_BIN_DIR) + "/sorvanta-analyze";
    // argv points into tool and args, so both must outlive the spawn; the casts only fit
    // posix_spawn's char* const[] parameter type.
    std::vector<char*> argv{const_cast<char*>(tool.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // posix_spawn needs argv to end in a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only descriptor 1 is redirected, so the tool's standard error still goes to the test's own;
    // O_TRUNC makes each run overwrite out.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    // No shell runs, so an argument with spaces stays one argument; the child gets the test's
    // environment.
    const int spawned = posix_spawn(&child, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    // If the spawn fails, child is not valid, so waitpid is skipped; that case, a failed wait and
    // a signal death all give -1.
    if (spawned != 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ScoreHistoryTest : public OwnMaterialTest {
protected:
    void Check(const std::string& dictation) {
        frame->m_decttext->SetValue(wxString::FromUTF8(dictation));
        Press(ID_CHECK_DICTATION_BUTTON);
    }
    // The .txt beside the .wav gives the script on its first line and the translation on its
    // second; the script counts as 5 words.
    void OpenHello() {
        const std::string wav = Write("hello.wav", Read(SpeechWav()));
        Write("hello.txt", "Hello, world and hello again.\nこんにちは。\n");
        ASSERT_TRUE(OpenAndWait(wav));
    }
};

TEST_F(ScoreHistoryTest, EachCheckLogsTheScoreAndAppendsOneLine) {
    // This line is older and must stay first and unchanged, which shows that checks append rather
    // than rewrite.
    folder.Write("history.tsv", "2025-12-13 20:00:00\thello\t0\t5\tdictation\n");
    OpenHello();

    int from = int(LogTexts(frame).size());
    Check("hello");
    // Missed words become dashes as long as the word with its punctuation, so "again." becomes six
    // dashes, while matched words keep their commas.
    EXPECT_EQ(Shown(), " hello, ----- --- hello ------ ");
    // The score, then why the others were missed; nothing when none was.
    EXPECT_EQ(
        LogFrom(from),
        (std::vector<std::string>{
            "正解 2 / 5 語", "聞き違い: world（聞き落とし）, and（機能語）, again（聞き落とし）"}));
    from = int(LogTexts(frame).size());
    // Four typed words score 5 / 5: case and order do not matter, and the one "hello" counts for
    // both in the script.
    Check("HELLO world again and");
    EXPECT_EQ(LogFrom(from), std::vector<std::string>{"正解 5 / 5 語"});

    const std::string history = folder.Read("history.tsv");
    // regex_match must cover the whole file, so exactly two lines may follow the old one, with any
    // timestamps.
    const std::regex form("2025-12-13 20:00:00\thello\t0\t5\tdictation\n"
                          "(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)\thello\t2\t5\tdictation\n"
                          "(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)\thello\t5\t5\tdictation\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(history, match, form)) << history;
    wxDateTime written;
    ASSERT_TRUE(written.ParseFormat(wxString(match[1].str()), "%Y-%m-%d %H:%M:%S"));
    // The stamp is compared with wxDateTime::Now, so a stamp not in local time fails unless the
    // offset is zero.
    EXPECT_LT((wxDateTime::Now() - written).Abs().GetSeconds().ToLong(), 120) << "local time";
}

TEST_F(ScoreHistoryTest, AHistoryThatCannotBeWrittenIsReportedOnceAndTheCheckGoesOn) {
    // A directory under the history's name makes opening it as a file fail whatever the
    // permissions.
    ASSERT_EQ(mkdir(folder.File("history.tsv").c_str(), 0755), 0);
    OpenHello();
    const int from = int(LogTexts(frame).size());
    Check("hello");
    Check("world");
    const std::vector<std::string> expected = {
        "正解 2 / 5 語", "聞き違い: world（聞き落とし）, and（機能語）, again（聞き落とし）",
        folder.File("history.tsv") + " に得点を記録できませんでした。", "正解 1 / 5 語",
        "聞き違い: hello（聞き落とし）, and（機能語）, hello（聞き落とし）, again（聞き落とし）"};
    // The failure line comes once, after the first score; the second check logs its score and
    // misses without repeating it.
    EXPECT_EQ(LogFrom(from), expected);
    EXPECT_EQ(Shown(), " ------ world --- ----- ------ ");
}

} // namespace

namespace {

TEST_F(ScoreHistoryTest, TheBatchToolExplainsTheMissesAsTheWindowDoes) {
    OpenHello();
    const std::vector<std::string> answers = {"hello", "Hello, word an hello again.",
                                              "Hello, world and hello again.", ""};
    std::string expected;
    for (size_t i = 0; i < answers.size(); ++i) {
        const int from = int(LogTexts(frame).size());
        Check(answers[i]);
        const std::vector<std::string> lines = LogFrom(from);
        ASSERT_FALSE(lines.empty()) << answers[i];
        std::smatch score;
        ASSERT_TRUE(std::regex_match(lines[0], score, std::regex("正解 (\\d+) / (\\d+) 語")))
            << lines[0];
        const std::string misses = lines.size() > 1 ? lines[1] : "";
        const std::string label = "聞き違い: ";
        ASSERT_TRUE(misses.empty() || misses.rfind(label, 0) == 0) << misses;
        // One row per answer: its number from 1, correct and total words, then the misses without
        // their label, tab-separated; an answer with no misses leaves the last field empty.
        expected += std::to_string(i + 1) + "\t" + score[1].str() + "\t" + score[2].str() + "\t" +
                    (misses.empty() ? "" : misses.substr(label.size())) + "\n";
    }
    EXPECT_NE(expected.find("word→world（つづり）"), std::string::npos) << expected;
    EXPECT_NE(expected.find("an→and（機能語）"), std::string::npos) << expected;

    const std::string script = Write("script.txt", "Hello, world and hello again.\nこんにちは。\n");
    std::string list;
    for (const std::string& answer : answers)
        list += answer + "\n";
    const std::string answerFile = Write("answers.txt", list);
    const std::string out = folder.File("batch.tsv");
    ASSERT_EQ(runAnalyzeTool({"--dictation", script, "--answers", answerFile}, out), 0);
    std::ifstream in(out, std::ios::binary);
    std::stringstream printed;
    printed << in.rdbuf();
    EXPECT_EQ(printed.str(), expected);
    // Without --answers, or with an answers file that does not exist, the tool is expected to exit
    // with 1.
    EXPECT_EQ(runAnalyzeTool({"--dictation", script}, out), 1);
    EXPECT_EQ(runAnalyzeTool({"--dictation", script, "--answers", folder.File("none.txt")}, out),
              1);
}

} // namespace
