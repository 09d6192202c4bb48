// A data folder that changes while the site serves it: a changed list is taken on the next
// request; a list with problems is refused, logged once, and the previous phrases stay served
// until a good list comes.
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

#include "PhraseSite.h"
#include "SiteAdd.h"
#include "SiteTestSupport.h"

namespace {

class SiteReloadTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            AddSitePhrase(folder.Path(), {"first", "First.", "一。", kTestMp3, ""}).empty());
        std::vector<SiteProblem> problems;
        auto watch = SiteFolderWatch::Open(
            folder.Path(),
            [this](const std::string& line) {
                std::lock_guard<std::mutex> lock(mutex);
                log.push_back(line);
            },
            problems);
        ASSERT_TRUE(watch);
        site = std::make_unique<PhraseSite>(std::move(watch));
        ASSERT_TRUE(site->Start());
    }
    std::string Page() {
        return GetRaw("127.0.0.1", site->Port(), "/english/daily/index.html").body;
    }
    bool Serves(const std::string& script) {
        return Page().find("<span lang=\"en\">" + script + "</span>") != std::string::npos;
    }
    int Recording(const std::string& name) {
        return GetRaw("127.0.0.1", site->Port(), "/english/daily/phrase" + name + ".mp3").status;
    }
    std::vector<std::string> Log() {
        std::lock_guard<std::mutex> lock(mutex);
        return log;
    }

    TempDataFolder folder;
    std::mutex mutex;
    std::vector<std::string> log; // guarded by mutex
    std::unique_ptr<PhraseSite> site;
};

TEST_F(SiteReloadTest, AChangedListIsTakenOnTheNextRequest) {
    EXPECT_TRUE(Serves("First."));
    EXPECT_EQ(Recording("second"), 404);
    ASSERT_TRUE(AddSitePhrase(folder.Path(), {"second", "Second.", "二。", kTestMp3, LocalDate(0)})
                    .empty());
    EXPECT_TRUE(Serves("Second."));
    EXPECT_EQ(Recording("second"), 200);
    EXPECT_EQ(Recording("first"), 200);
    EXPECT_EQ(Log(), std::vector<std::string>{folder.Path() +
                                              "/phrases.tsv を読み直しました（2 フレーズ）"});
}

TEST_F(SiteReloadTest, ABrokenChangeIsRefusedAndLoggedOnce) {
    EXPECT_TRUE(Serves("First."));
    // Edited in place by hand: today's phrase whose recording is not there yet.
    std::ofstream(folder.File("phrases.tsv"), std::ios::app)
        << "third\tThird.\t三。\t" << LocalDate(0) << "\n";
    EXPECT_TRUE(Serves("First."));
    EXPECT_TRUE(Serves("First."));
    EXPECT_EQ(Recording("third"), 404);
    EXPECT_EQ(Log(),
              (std::vector<std::string>{
                  folder.Path() + "/phrases.tsv に問題があるため、前のフレーズを配信し続けます:",
                  "  " + folder.Path() + "/phrases.tsv 2 行目: 録音 third.mp3 がありません",
              }));
    // The recording arrives; the list is saved again, now complete.
    folder.Write("third.mp3", ReadWholeFile(kTestMp3));
    std::ofstream(folder.File("phrases.tsv"), std::ios::app) << "\n";
    EXPECT_TRUE(Serves("Third."));
    EXPECT_EQ(Recording("third"), 200);
    EXPECT_EQ(Log().size(), 3u);
}

TEST_F(SiteReloadTest, ARemovedListKeepsThePhrasesServed) {
    ASSERT_EQ(std::remove(folder.File("phrases.tsv").c_str()), 0);
    EXPECT_TRUE(Serves("First."));
    EXPECT_EQ(Recording("first"), 200);
    EXPECT_EQ(Log().at(1), "  " + folder.Path() + "/phrases.tsv: ファイルを読めません");
}

} // namespace
