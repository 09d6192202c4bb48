// Checking a feed and downloading an episode against the distribution's nginx on 127.0.0.1:
// the feed's episodes land in podcasts/ under hashed names; a feed that turns hostile (a
// redirect loop, 100 MB of XML, an entity bomb, gone) gives its line and leaves the list as
// it was; a download cut off keeps its part and the next try asks only for the rest.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "SiteTestSupport.h"
#include "core/podcast/EpisodeFileName.h"
#include "platform/Download.h"
#include "platform/feeds/FeedCheck.h"
#include "platform/feeds/PodcastFolder.h"

namespace {

// What the feed's server adds: "/slow/" is the root at a trickle, and "/feed.xml" redirects
// to itself while the file "loop" is in the root.
std::string FeedServerLines(const std::string& root) {
    return "    location /slow/ { alias " + root +
           "/; limit_rate 40k; }\n"
           "    location = /feed.xml { if (-f " +
           root + "/loop) { return 302 /feed.xml; } }\n";
}

class FeedCheckTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(access(kNginx, X_OK), 0) << "nginx-light is not installed";
        char name[] = "/tmp/sorvanta-feeds-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        server = name;
        chmod(server.c_str(), 0755);
        www = server + "/www";
        mkdir(www.c_str(), 0755);
        for (int attempt = 0; attempt < 5 && !(nginx && nginx->Ready()); ++attempt) {
            port = FreePort();
            nginx = std::make_unique<Nginx>(server, www, port, FeedServerLines(www));
        }
        ASSERT_TRUE(nginx->Ready()) << ReadWholeFile(server + "/error.log");
        url = "http://127.0.0.1:" + std::to_string(port);
        data = folder.Path() + "/";
    }
    void TearDown() override {
        nginx.reset();
        std::error_code ignored;
        std::filesystem::remove_all(server, ignored);
    }
    void Serve(const std::string& name, const std::string& bytes) const {
        std::ofstream(www + "/" + name, std::ios::binary) << bytes;
    }
    std::string Feed(const std::string& title) const {
        return "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>Show</title>"
               "<item><title>" +
               title +
               "</title><guid>urn:ep:1</guid>"
               "<enclosure url=\"" +
               url +
               "/ep.mp3\" type=\"audio/mpeg\" length=\"3\"/></item>"
               "<item><title>Local</title><enclosure url=\"file:///etc/hostname\" "
               "type=\"audio/mpeg\"/></item></channel></rss>\n";
    }

    TempDataFolder folder;
    std::string server, www, url, data;
    int port = 0;
    std::unique_ptr<Nginx> nginx;
};

TEST_F(FeedCheckTest, AHostileFeedGivesItsLineAndKeepsTheList) {
    Serve("feed.xml", Feed("../../escape"));
    const std::string feedUrl = url + "/feed.xml";
    const FeedCheck first = CheckFeed(data, feedUrl, nullptr);
    ASSERT_TRUE(first.ok) << (first.lines.empty() ? "" : first.lines[0]);
    EXPECT_EQ(first.title, "Show");
    ASSERT_EQ(first.episodes.size(), 1u);
    EXPECT_EQ(first.episodes[0].title, "../../escape");
    EXPECT_EQ(first.lines, (std::vector<std::string>{
                               "http/https でない音声を断りました: Local (file:///etc/hostname)"}));
    // Every file of the feed is in its own hashed folder, whatever the titles say.
    const std::string feedFolder = FeedFolder(data, feedUrl);
    EXPECT_EQ(feedFolder, data + "podcasts/" + IdentityFileStem(feedUrl) + "/");
    EXPECT_EQ(EpisodeAudioPath(data, feedUrl, first.episodes[0]),
              feedFolder + IdentityFileStem("urn:ep:1") + ".mp3");
    const std::string list = ReadWholeFile(feedFolder + "episodes.tsv");
    ASSERT_EQ(ReadEpisodeList(data, feedUrl).size(), 1u);

    std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\">";
    for (char c = 'b'; c <= 'j'; ++c)
        bomb += std::string("<!ENTITY ") + c + " \"" + [c] {
            std::string refs;
            for (int i = 0; i < 10; ++i)
                refs += std::string("&") + static_cast<char>(c - 1) + ";";
            return refs;
        }() + "\">";
    bomb += "]><rss><channel><title>&j;</title></channel></rss>";
    std::string huge = "<rss><channel>";
    huge.resize(100u * 1024 * 1024, ' ');
    const struct {
        const char* what;
        std::function<void()> turn;
        std::string line;
    } cases[] = {
        {"redirect loop", [&] { Serve("loop", ""); }, "フィードを取得できません: " + feedUrl},
        {"100 MB",
         [&] {
             std::remove((www + "/loop").c_str());
             Serve("feed.xml", huge + "</channel></rss>");
         },
         "フィードが大きすぎます: " + feedUrl},
        {"entity bomb", [&] { Serve("feed.xml", bomb); },
         "実体を宣言したフィードは読みません: " + feedUrl},
        {"binary", [&] { Serve("feed.xml", std::string("\x1f\x8b\x08\0\0\0\0\0", 8)); },
         "フィードの XML が読めません: " + feedUrl},
        {"gone", [&] { std::remove((www + "/feed.xml").c_str()); },
         "フィードがサーバーにありません: " + feedUrl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.turn();
        const FeedCheck check = CheckFeed(data, feedUrl, nullptr);
        EXPECT_FALSE(check.ok);
        EXPECT_EQ(check.lines, std::vector<std::string>{c.line});
        EXPECT_EQ(ReadWholeFile(feedFolder + "episodes.tsv"), list);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(feedFolder))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"episodes.tsv"}); // no temporary left
    }
}

TEST_F(FeedCheckTest, ACutDownloadResumesWithARangeRequest) {
    std::string audio(2 * 1024 * 1024, '\0');
    std::mt19937 random(7);
    for (char& c : audio)
        c = static_cast<char>(random());
    Serve("ep.mp3", audio);
    const std::string target = data + "ep.mp3";
    DownloadLimits brief;
    brief.totalSeconds = 1;
    EXPECT_EQ(ResumeDownloadToFile(url + "/slow/ep.mp3", target, nullptr, brief), kDownloadFailed);
    const std::string part = ReadWholeFile(target + ".part");
    ASSERT_GT(part.size(), 0u);
    ASSERT_LT(part.size(), audio.size());
    EXPECT_EQ(part, audio.substr(0, part.size()));
    EXPECT_FALSE(std::filesystem::exists(target));

    EXPECT_EQ(ResumeDownloadToFile(url + "/ep.mp3", target, nullptr), kDownloadOk);
    EXPECT_EQ(ReadWholeFile(target), audio);
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
    // nginx logs each request when it has answered it: the second asked for the rest only.
    std::string log;
    for (int waited = 0; waited < 10000; waited += 20) {
        log = ReadWholeFile(server + "/access.log");
        if (log.find("GET /ep.mp3") != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_NE(
        log.find("\"GET /ep.mp3 HTTP/1.1\" 206 " + std::to_string(audio.size() - part.size())),
        std::string::npos)
        << log;

    // A part as long as the file: the range is refused and the file fetched anew.
    std::ofstream(target + ".part", std::ios::binary) << audio;
    EXPECT_EQ(ResumeDownloadToFile(url + "/ep.mp3", target, nullptr), kDownloadOk);
    EXPECT_EQ(ReadWholeFile(target), audio);
    // A 404 removes the part; a file:// address is refused before anything is touched.
    std::ofstream(target + ".part", std::ios::binary) << "x";
    EXPECT_EQ(ResumeDownloadToFile(url + "/none.mp3", target, nullptr), kDownloadHttpError);
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
    EXPECT_EQ(ResumeDownloadToFile("file:///etc/hostname", target, nullptr), kDownloadBadUrl);
}

} // namespace
