// A data folder that changes while the site serves it: a changed list is read on a thread of
// its own and swapped in whole; a request that arrives meanwhile is answered at once from the
// set in force; a list with problems is refused, logged once, and the previous phrases stay
// served until a good list comes; a recording changed in place is not served unchecked.
#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <future>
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
                logged.notify_all();
            },
            problems);
        ASSERT_TRUE(watch);
        watcher = watch.get();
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
    // Waits until the log holds count lines; false after 30 s.
    bool WaitForLog(size_t count) {
        std::unique_lock<std::mutex> lock(mutex);
        return logged.wait_for(lock, std::chrono::seconds(30), [&] { return log.size() >= count; });
    }
    std::string Reread() const {
        return folder.Path() + "/phrases.tsv を読み直しました（2 フレーズ）";
    }

    TempDataFolder folder;
    std::mutex mutex;
    std::condition_variable logged;
    std::vector<std::string> log; // guarded by mutex
    SiteFolderWatch* watcher = nullptr;
    std::unique_ptr<PhraseSite> site;
};

TEST_F(SiteReloadTest, RequestsDuringAReadAreAnsweredFromTheSetInForce) {
    std::promise<void> readStarted, release;
    std::shared_future<void> released = release.get_future().share();
    watcher->SetBeforeRead([&readStarted, released] {
        readStarted.set_value();
        released.wait();
    });
    EXPECT_TRUE(Serves("First."));
    ASSERT_TRUE(AddSitePhrase(folder.Path(), {"second", "Second.", "二。", kTestMp3, LocalDate(0)})
                    .empty());
    EXPECT_TRUE(Serves("First.")); // finds the change, wakes the reader, is answered at once
    readStarted.get_future().wait();
    // The read is held: the old set is served whole, page and recordings.
    EXPECT_TRUE(Serves("First."));
    EXPECT_EQ(Recording("first"), 200);
    EXPECT_EQ(Recording("second"), 404);
    EXPECT_TRUE(Log().empty());
    release.set_value();
    ASSERT_TRUE(WaitForLog(1));
    EXPECT_EQ(Log(), std::vector<std::string>{Reread()});
    EXPECT_TRUE(Serves("Second."));
    EXPECT_EQ(Recording("second"), 200);
    EXPECT_EQ(Recording("first"), 200);
    watcher->SetBeforeRead(nullptr);
}

TEST_F(SiteReloadTest, ABrokenChangeIsRefusedAndLoggedOnce) {
    EXPECT_TRUE(Serves("First."));
    // Edited in place by hand: today's phrase whose recording is not there yet.
    std::ofstream(folder.File("phrases.tsv"), std::ios::app)
        << "third\tThird.\t三。\t" << LocalDate(0) << "\n";
    EXPECT_TRUE(Serves("First."));
    ASSERT_TRUE(WaitForLog(2));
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
    EXPECT_TRUE(Page().find("First.") != std::string::npos);
    ASSERT_TRUE(WaitForLog(3));
    EXPECT_EQ(Log().back(), Reread());
    EXPECT_TRUE(Serves("Third."));
    EXPECT_EQ(Recording("third"), 200);
}

TEST_F(SiteReloadTest, ARemovedListKeepsThePhrasesServed) {
    ASSERT_EQ(std::remove(folder.File("phrases.tsv").c_str()), 0);
    EXPECT_TRUE(Serves("First."));
    ASSERT_TRUE(WaitForLog(2));
    EXPECT_TRUE(Serves("First."));
    EXPECT_EQ(Recording("first"), 200);
    EXPECT_EQ(Log().at(1), "  " + folder.Path() + "/phrases.tsv: ファイルを読めません");
}

TEST_F(SiteReloadTest, ARecordingReplacedInPlaceIsCheckedBeforeItIsServed) {
    const std::string mp3 = ReadWholeFile(kTestMp3);
    EXPECT_EQ(GetRaw("127.0.0.1", site->Port(), "/english/daily/phrasefirst.mp3").body, mp3);
    // Not the file that was checked: refused, and the folder read again, which finds it bad.
    folder.Write("first.mp3", mp3.substr(0, 1000) + "<html>a page, not sound</html>");
    EXPECT_EQ(Recording("first"), 404);
    ASSERT_TRUE(WaitForLog(2));
    EXPECT_EQ(Log().at(1),
              "  " + folder.Path() + "/phrases.tsv 1 行目: 録音 first.mp3 は MP3 ではありません");
    // A good recording in its place is served once the folder has been read again. (No request
    // in between: each refused one starts a read, which could find the good file first.)
    const std::string other = ReadWholeFile(SORVANTA_BIN_DIR "/phrase-site/002.mp3");
    folder.Write("first.mp3", other);
    EXPECT_EQ(Recording("first"), 404);
    ASSERT_TRUE(WaitForLog(3));
    EXPECT_EQ(GetRaw("127.0.0.1", site->Port(), "/english/daily/phrasefirst.mp3").body, other);
}

} // namespace
