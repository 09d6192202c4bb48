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
        for (const char* name : {"good", "empty", "dated", "first", "second", "tabbed"})
            folder.Write(std::string(name) + ".mp3", mp3);
        folder.Write("notmp3.mp3", "<html>not a recording</html>");
        mkdir(folder.File("folder.mp3").c_str(), 0755);
        outside.Write("secret.mp3", mp3);
        symlink(outside.File("secret.mp3").c_str(), folder.File("link.mp3").c_str());
    }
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
    EXPECT_EQ(found, kProblems);
    std::vector<std::string> kept;
    for (const SitePhrase& phrase : contents.phrases)
        kept.push_back(phrase.name + "|" + phrase.translation + "|" + phrase.date);
    EXPECT_EQ(kept, (std::vector<std::string>{"good|こんにちは。|", "first|け。|2026-03-01",
                                              "tabbed|さ。|"}));
}

TEST(SiteCheckTest, AMissingOrEmptyListIsAProblem) {
    TempDataFolder folder;
    EXPECT_EQ(ReadSiteFolder(folder.Path()).problems.at(0).text, "ファイルを読めません");
    folder.WriteList({"", ""});
    EXPECT_EQ(ReadSiteFolder(folder.Path()).problems.at(0).text, "フレーズが 1 つもありません");
}

TEST(SiteCheckTest, TheToolListsTheProblemsAndServingRefusesTheFolder) {
    ProblemFolder problems;
    TempDataFolder scratch;
    std::string expected;
    for (const auto& [line, text] : kProblems)
        expected += FormatSiteProblem(problems.folder.Path(), {line, text}) + "\n";

    std::string out, err;
    EXPECT_EQ(
        RunSiteTool({"check", "--data", problems.folder.Path()}, scratch.File("check"), out, err),
        1);
    EXPECT_EQ(out, expected + "問題が 11 件あります\n");

    EXPECT_EQ(RunSiteTool({"--port", "0", "--data", problems.folder.Path()}, scratch.File("serve"),
                          out, err),
              1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "sorvanta-phrase-site: " + problems.folder.Path() +
                       " に問題があるため配信できません:\n" + expected);
}

} // namespace
