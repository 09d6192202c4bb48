// Checking a data folder: every problem with its line, the lines without one kept; the
// tool's check lists them and fails, and serving refuses such a folder with the same list.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "SiteFolder.h"
#include "SiteTestSupport.h"

namespace {

// A folder with one problem on each line but the first and the two blank ones.
class ProblemFolder {
public:
    ProblemFolder() {
        const std::string mp3 = ReadWholeFile(kTestMp3);
        folder.WriteList({
            "\xEF\xBB\xBFgood\tHello.\tこんにちは。\r", // 1: BOM and CR line end
            "missing\tA.\tあ。",                        // 2
            "notmp3\tB.\tい。",                         // 3
            "folder\tC.\tう。",                         // 4
            "good\tD.\tえ。",                           // 5
            "bad name\tE.\tお。",                       // 6
            "empty\t\tか。",                            // 7
            "",                                         // 8
            "two\tfields",                              // 9
            "five\ta\tb\t2026-01-01\tx",                // 10
            "dated\tF.\tき。\t2026-02-30",              // 11
            "link\tG.\tく。",                           // 12
            "first\tH.\tけ。\t2026-03-01",              // 13
            "second\tI.\tこ。\t2026-03-01",             // 14
            "tabbed\tJ.\tさ。\t",                       // 15: empty date field
        });
        // These recordings exist so that their lines report only their own fault: "empty" only the
        // empty English text and "dated" only the date, not a missing recording.
        for (const char* name : {"good", "empty", "dated", "first", "second", "tabbed"})
            folder.Write(std::string(name) + ".mp3", mp3);
        folder.Write("notmp3.mp3", "<html>not a recording</html>");
        mkdir(folder.File("folder.mp3").c_str(), 0755);
        outside.Write("secret.mp3", mp3);
        symlink(outside.File("secret.mp3").c_str(), folder.File("link.mp3").c_str());
    }
    // outside lives as long as folder, so the link's target exists for as long as the list is
    // read.
    TempDataFolder folder, outside;
};

const std::vector<std::pair<int, std::string>> kProblems = {
    {2, "録音 missing.mp3 がありません"},
    {3, "録音 notmp3.mp3 は MP3 ではありません"},
    {4, "録音 folder.mp3 を読めません"},
    {5, "名前「good」は 1 行目と同じです"},
    {6, "名前「bad name」は使えません（英数字と - _ . だけで 194 文字まで）"},
    {7, "英文が空です"},
    {9, "タブ区切りの項目が 2 個です（名前、英文、日本語訳と、あれば日付の 3 個か 4 個）"},
    {10, "タブ区切りの項目が 5 個です（名前、英文、日本語訳と、あれば日付の 3 個か 4 個）"},
    {11, "日付「2026-02-30」が正しくありません（YYYY-MM-DD）"},
    {12, "録音 link.mp3 はデータフォルダの外を指しています"},
    {14, "日付「2026-03-01」は 13 行目と同じです"},
};

TEST(SiteCheckTest, EveryProblemIsFoundWithItsLine) {
    ProblemFolder problems;
    const SiteFolderContents contents = ReadSiteFolder(problems.folder.Path());
    std::vector<std::pair<int, std::string>> found;
    for (const SiteProblem& problem : contents.problems)
        found.emplace_back(problem.line, problem.text);
    // Comparing the vectors checks the order as well as the contents.
    EXPECT_EQ(found, kProblems);
    std::vector<std::string> kept;
    for (const SitePhrase& phrase : contents.phrases)
        kept.push_back(phrase.name + "|" + phrase.translation + "|" + phrase.date);
    EXPECT_EQ(kept, (std::vector<std::string>{"good|こんにちは。|", "first|け。|2026-03-01",
                                              "tabbed|さ。|"}));
}

TEST(SiteCheckTest, AMissingOrEmptyListIsAProblem) {
    TempDataFolder folder;
    // With no list written, the first problem is the unreadable file. at(0) throws, failing the
    // test, if no problem is reported.
    EXPECT_EQ(ReadSiteFolder(folder.Path()).problems.at(0).text, "ファイルを読めません");
    // A list holding only blank lines reads but yields no phrase.
    folder.WriteList({"", ""});
    EXPECT_EQ(ReadSiteFolder(folder.Path()).problems.at(0).text, "フレーズが 1 つもありません");
}

TEST(SiteCheckTest, TheToolListsTheProblemsAndServingRefusesTheFolder) {
    ProblemFolder problems;
    TempDataFolder scratch;
    std::string expected;
    // The expected lines come from FormatSiteProblem, so the check's stdout and the serving
    // refusal on stderr are held to the same text.
    for (const auto& [line, text] : kProblems)
        expected += FormatSiteProblem(problems.folder.Path(), {line, text}) + "\n";

    std::string out, err;
    EXPECT_EQ(
        RunSiteTool({"check", "--data", problems.folder.Path()}, scratch.File("check"), out, err),
        1);
    // The count 11 matches the entries in kProblems.
    EXPECT_EQ(out, expected + "問題が 11 件あります\n");

    EXPECT_EQ(RunSiteTool({"--port", "0", "--data", problems.folder.Path()}, scratch.File("serve"),
                          out, err),
              1);
    // Serving prints nothing to stdout when it refuses; the whole report goes to stderr.
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "sorvanta-phrase-site: " + problems.folder.Path() +
                       " に問題があるため配信できません:\n" + expected);
}

TEST(SiteCheckTest, ListsInOtherEncodingsAndLineEnds) {
    const std::string mp3 = ReadWholeFile(kTestMp3);
    const std::string utf16 =
        "UTF-8 ではなく UTF-16 などで書かれています。UTF-8 で保存し直してください";
    // "a\tA.\tあ。\n" in UTF-16LE.
    const std::string wide = std::string("a\0\t\0A\0.\0\t\0\x42\x30\x02\x30\n\0", 16);
    struct Case {
        const char* what;
        std::string list;
        std::vector<std::string> problems;
        size_t phrases;
    } cases[] = {
        {"CR only", "a\tA.\tあ。\rb\tB.\tい。\r\rc\tC.\tう。", {}, 3},
        {"CR LF, CR and LF mixed", "a\tA.\tあ。\r\nb\tB.\tい。\rc\tC.\tう。\n", {}, 3},
        {"UTF-16LE with its mark", "\xFF\xFE" + wide, {utf16}, 0},
        {"UTF-16LE without a mark", wide, {utf16}, 0},
        {"Shift_JIS", "a\tA.\t\x82\xa0\n", {"日本語訳が UTF-8 ではありません"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDataFolder folder;
        // Recordings a, b and c exist, so only encoding and line-end handling can report problems.
        for (const char* name : {"a", "b", "c"})
            folder.Write(std::string(name) + ".mp3", mp3);
        folder.Write("phrases.tsv", c.list);
        const SiteFolderContents contents = ReadSiteFolder(folder.Path());
        std::vector<std::string> problems;
        for (const SiteProblem& problem : contents.problems)
            problems.push_back(problem.text);
        EXPECT_EQ(problems, c.problems);
        EXPECT_EQ(contents.phrases.size(), c.phrases);
    }
}

TEST(SiteCheckTest, TextFromTheListReachesTheTerminalEscaped) {
    TempDataFolder folder, scratch;
    // A name that would turn the terminal red and move its cursor, and a C1 control character.
    folder.WriteList({"\x1b[31mred\x1b[2J\tA.\tあ。", "ok\tB\xc2\x9b.\tい。", "\xff\tC.\tう。"});
    std::string out, err;
    EXPECT_EQ(RunSiteTool({"check", "--data", folder.Path()}, scratch.File("check"), out, err), 1);
    // Neither the raw escape byte nor the two-byte control sequence may reach the terminal.
    EXPECT_EQ(out.find('\x1b'), std::string::npos);
    EXPECT_EQ(out.find("\xc2\x9b"), std::string::npos);
    // Each problem line starts with the list's path and a space, followed by the line number.
    const std::string list = folder.Path() + "/phrases.tsv ";
    EXPECT_EQ(out, list +
                       "1 行目: 名前「\\x1B[31mred\\x1B[2J」は使えません（英数字と - _ . だけで "
                       "194 文字まで）\n" +
                       list + "2 行目: 録音 ok.mp3 がありません\n" + list +
                       "2 行目: 英文に改行やタブなどの制御文字があります\n" + list +
                       "3 行目: 名前「\\xFF」は使えません（英数字と - _ . だけで 194 文字まで）\n" +
                       "問題が 4 件あります\n");
}

} // namespace
