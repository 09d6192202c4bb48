// The dictation score: "正解 N / M 語" in the log and one line per check appended to
// history.tsv in the program folder; a history that cannot be written is reported once.
#include "OwnMaterialFixture.h"

#include <sys/stat.h>

#include <regex>

#include "gui/frame/MyFrame.h"
#include "GuiTestUtil.h"

namespace {

class ScoreHistoryTest : public OwnMaterialTest {
protected:
    void Check(const std::string& dictation) {
        frame->m_decttext->SetValue(wxString::FromUTF8(dictation));
        Press(ID_CHECK_DICTATION_BUTTON);
    }
    void OpenHello() {
        const std::string wav = Write("hello.wav", Read(SpeechWav()));
        Write("hello.txt", "Hello, world and hello again.\nこんにちは。\n");
        ASSERT_TRUE(OpenAndWait(wav));
    }
};

TEST_F(ScoreHistoryTest, EachCheckLogsTheScoreAndAppendsOneLine) {
    folder.Write("history.tsv", "2025-12-13 20:00:00\thello\t0\t5\tdictation\n");
    OpenHello();

    Check("hello");
    EXPECT_EQ(Shown(), " hello, ----- --- hello ------ ");
    EXPECT_EQ(LogTexts(frame).back(), "正解 2 / 5 語");
    Check("HELLO world again and");
    EXPECT_EQ(LogTexts(frame).back(), "正解 5 / 5 語");

    const std::string history = folder.Read("history.tsv");
    const std::regex form("2025-12-13 20:00:00\thello\t0\t5\tdictation\n"
                          "(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)\thello\t2\t5\tdictation\n"
                          "(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)\thello\t5\t5\tdictation\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(history, match, form)) << history;
    wxDateTime written;
    ASSERT_TRUE(written.ParseFormat(wxString(match[1].str()), "%Y-%m-%d %H:%M:%S"));
    EXPECT_LT((wxDateTime::Now() - written).Abs().GetSeconds().ToLong(), 120) << "local time";
}

TEST_F(ScoreHistoryTest, AHistoryThatCannotBeWrittenIsReportedOnceAndTheCheckGoesOn) {
    ASSERT_EQ(mkdir(folder.File("history.tsv").c_str(), 0755), 0);
    OpenHello();
    const int from = int(LogTexts(frame).size());
    Check("hello");
    Check("world");
    const std::vector<std::string> expected = {
        "正解 2 / 5 語", folder.File("history.tsv") + " に得点を記録できませんでした。",
        "正解 1 / 5 語"};
    EXPECT_EQ(LogFrom(from), expected);
    EXPECT_EQ(Shown(), " ------ world --- ----- ------ ");
}

} // namespace
