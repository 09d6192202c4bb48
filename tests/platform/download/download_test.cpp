// Downloading into a file against the local phrase site: complete 2xx only, http(s) only,
// the size cap, the stall timeout, and the waiting callback.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "PhraseSite.h"
#include "platform/Download.h"

namespace {

// Each test gets a running local phrase site and a fresh temporary folder, with the download
// target "out" inside it.
class DownloadTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        std::vector<SitePhrase> phrases = LoadSitePhrases(SORVANTA_BIN_DIR "/phrase-site", error);
        ASSERT_FALSE(phrases.empty()) << error;
        site = std::make_unique<PhraseSite>(phrases);
        ASSERT_TRUE(site->Start());
        // mkdtemp replaces the XXXXXX in place, which is why the name is a writable array and not
        // a string literal.
        char name[] = "/tmp/downloadXXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        target = folder + "/out";
    }
    void TearDown() override {
        site->Stop();
        std::remove(target.c_str());
        // rmdir removes only an empty folder, so the target is removed first.
        rmdir(folder.c_str());
    }
    std::string Page() const { return site->Url() + "/english/daily/index.html"; }
    bool TargetExists() const { return std::ifstream(target).good(); }
    // Reads in binary mode so that the mp3 bytes compare exactly.
    std::string TargetBytes() const {
        std::ifstream in(target, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    std::unique_ptr<PhraseSite> site;
    std::string folder, target;
};

TEST_F(DownloadTest, FetchesACompleteResponse) {
    EXPECT_EQ(DownloadToFile(site->AudioUrl(), target, nullptr), kDownloadOk);
    EXPECT_EQ(TargetBytes(), site->TodaysPhrase().mp3);
    EXPECT_EQ(DownloadToFile(Page(), target, nullptr), kDownloadOk);
    EXPECT_EQ(TargetBytes(), site->PageHtml());
}

TEST_F(DownloadTest, FailuresLeaveNoFile) {
    struct Case {
        const char* what;
        std::string url;
        DownloadLimits limits;
        int status;
    };
    // A 100-byte cap, below the size of the phrase's audio, so the download must stop with
    // kDownloadTooLarge.
    DownloadLimits tiny;
    tiny.maxBytes = 100;
    const Case cases[] = {
        {"404", site->Url() + "/english/daily/phrasenone.mp3", {}, kDownloadHttpError},
        {"over the size cap", site->AudioUrl(), tiny, kDownloadTooLarge},
        {"file scheme", "file:///etc/hostname", {}, kDownloadBadUrl},
        {"ftp scheme", "ftp://127.0.0.1/x", {}, kDownloadBadUrl},
        {"nobody listening", "http://127.0.0.1:1/x", {}, kDownloadFailed},
        {"malformed", "http://", {}, kDownloadFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writing "old" first shows whether a failed download removed an existing file or left it
        // in place.
        std::ofstream(target) << "old";
        EXPECT_EQ(DownloadToFile(c.url, target, nullptr, c.limits), c.status);
        EXPECT_EQ(TargetExists(), c.status == kDownloadBadUrl); // refused before touching it
    }
    // A target in a folder that does not exist cannot be opened for writing.
    EXPECT_EQ(DownloadToFile(Page(), folder + "/missing/out", nullptr), kDownloadCannotWrite);
}

TEST_F(DownloadTest, AStalledServerEndsAfterTheStallTime) {
    site->SetFault(SiteFault::hang);
    DownloadLimits limits;
    // With a 2 s stall limit, the test accepts anything from 1.5 s to 6 s to allow for timer slack
    // and a loaded machine.
    limits.stallSeconds = 2;
    int waits = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(DownloadToFile(
                  Page(), target, [&waits] { ++waits; }, limits),
              kDownloadFailed);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 1.5);
    EXPECT_LT(seconds, 6.0);
    // About 40 calls in 2 s at one per 50 ms; 10 leaves room for a slow machine.
    EXPECT_GE(waits, 10); // every ~50 ms
    EXPECT_FALSE(TargetExists());
}

// The trickle gets no limits of its own: a slow but steady server is not a stall, and the callback
// runs while the bytes arrive.
TEST_F(DownloadTest, ASlowTrickleArrivesWholeWhileTheCallerWaits) {
    site->SetFault(SiteFault::slowTrickle);
    int waits = 0;
    EXPECT_EQ(DownloadToFile(site->AudioUrl(), target, [&waits] { ++waits; }), kDownloadOk);
    EXPECT_EQ(TargetBytes(), site->TodaysPhrase().mp3);
    EXPECT_GT(waits, 5);
}

} // namespace
