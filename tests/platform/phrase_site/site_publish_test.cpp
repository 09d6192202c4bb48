// Publishing the day for a static web server: the files "publish" writes, served by the real
// nginx of the distribution on 127.0.0.1 (its own configuration, prefix and port in a
// temporary folder, no system service), are fetched by the program's own download and read by
// its page reader as the day's phrase; publishing the next day changes what nginx serves.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "SiteAdd.h"
#include "SitePublish.h"
#include "SiteTestSupport.h"
#include "core/phrase/PhrasePage.h"
#include "platform/Download.h"

namespace {

// A GET that asks nginx to close the connection after its answer (it keeps it open otherwise).
RawAnswer GetOnce(int port, const std::string& target) {
    // The Connection header is what lets the answer end instead of the connection staying open.
    return SendRaw("127.0.0.1", port,
                   "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

class SitePublishTest : public testing::Test {
protected:
    void SetUp() override {
        // Stops at once when the web server binary is not executable, rather than failing later
        // with an unclear error.
        ASSERT_EQ(access(kNginx, X_OK), 0) << "nginx-light is not installed";
        // AddSitePhrase returns an empty result on success. spare is added from a WAV, yet a
        // spare.mp3 is later served from the folder.
        ASSERT_TRUE(AddSitePhrase(folder.Path(), {"today", "It's up to you.", "あなた次第です。",
                                                  kTestMp3, LocalDate(0)})
                        .empty());
        ASSERT_TRUE(
            AddSitePhrase(folder.Path(), {"spare", "No way!", "まさか！", kTestWav, ""}).empty());
        // A plain name for nginx's configuration; readable by its workers.
        char name[] = "/tmp/sorvanta-nginx-XXXXXX";
        // mkdtemp replaces the X characters in name itself and returns null on failure.
        ASSERT_NE(mkdtemp(name), nullptr);
        server = name;
        // The directory is created 0700 and is opened up to 0755 here.
        chmod(server.c_str(), 0755);
        // www is not created here; publish makes it, and the refusal test relies on it never
        // existing.
        www = server + "/www";
    }
    // Removes the whole server tree, the published www included.
    void TearDown() override { std::system(("rm -rf '" + server + "'").c_str()); }
    int Publish(const std::string& url, const std::string& date, std::string& out,
                std::string& err) {
        // Every flag is passed explicitly, including the day to publish.
        return RunSiteTool(
            {"publish", "--data", folder.Path(), "--out", www, "--base-url", url, "--date", date},
            scratch.File("publish"), out, err);
    }

    TempDataFolder folder, scratch;
    std::string server, www;
};

TEST_F(SitePublishTest, NginxServesTheDayTheProgramReads) {
    std::unique_ptr<Nginx> nginx;
    int port = 0;
    // A new free port is picked on each of up to five attempts, in case the chosen port is taken
    // before the server binds it.
    for (int attempt = 0; attempt < 5 && !(nginx && nginx->Ready()); ++attempt) {
        port = FreePort();
        nginx = std::make_unique<Nginx>(server, www, port);
    }
    // On failure, the server's error log is printed.
    ASSERT_TRUE(nginx->Ready()) << ReadWholeFile(server + "/error.log");
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    std::string out, err;
    // This first publish passes the base address with a trailing slash and the later one without.
    // The same page addresses are expected both times, so the slash cannot be doubled.
    ASSERT_EQ(Publish(url + "/", LocalDate(0), out, err), 0) << err;
    EXPECT_EQ(out, LocalDate(0) + " のフレーズ today を " + www + " に公開しました\n");

    const std::string pagePath = scratch.File("today.html"), mp3Path = scratch.File("today.mp3");
    ASSERT_EQ(DownloadToFile(url + "/english/daily/index.html", pagePath, nullptr), kDownloadOk);
    PhrasePage page;
    ASSERT_EQ(ReadPhrasePage(pagePath, url + "/english/daily/phrase", page), kPageRead);
    EXPECT_EQ(page.script, "It's up to you.");
    EXPECT_EQ(page.translation, "あなた次第です。");
    // The audio address is the base address followed by /english/daily/phrase, the phrase name and
    // .mp3.
    EXPECT_EQ(page.audioAddress, url + "/english/daily/phrasetoday.mp3");
    ASSERT_EQ(DownloadToFile(page.audioAddress, mp3Path, nullptr), kDownloadOk);
    EXPECT_EQ(ReadWholeFile(mp3Path), ReadWholeFile(folder.File("today.mp3")));
    const RawAnswer recording = GetOnce(port, "/english/daily/phrasetoday.mp3");
    // The recording's content type comes from the web server, not from this program.
    EXPECT_NE(recording.head.find("Content-Type: audio/mpeg\r\n"), std::string::npos);

    // The next day, published while nginx runs: the rotation's phrase, yesterday's recording kept.
    ASSERT_EQ(Publish(url, LocalDate(1), out, err), 0) << err;
    ASSERT_EQ(DownloadToFile(url + "/english/daily/index.html", pagePath, nullptr), kDownloadOk);
    ASSERT_EQ(ReadPhrasePage(pagePath, url + "/english/daily/phrase", page), kPageRead);
    EXPECT_EQ(page.script, "No way!");
    ASSERT_EQ(DownloadToFile(page.audioAddress, mp3Path, nullptr), kDownloadOk);
    // The undated spare phrase is served for the next day.
    EXPECT_EQ(ReadWholeFile(mp3Path), ReadWholeFile(folder.File("spare.mp3")));
    // Publishing a new day leaves the earlier day's recording in place.
    EXPECT_EQ(GetOnce(port, "/english/daily/phrasetoday.mp3").status, 200);
}

TEST_F(SitePublishTest, RefusesABadAddressADateOrAFolderWithProblems) {
    // An address carrying markup that must never reach a page.
    const std::string bad = "http://x\"><script>alert(1)</script>";
    struct Case {
        const char* what;
        std::string url, date, message;
    } cases[] = {
        {"markup in the address", bad, LocalDate(0),
         "URL「" + bad +
             "」は使えません（http:// か https:// とホスト名、あればポート番号だけ。"
             "例: https://phrases.example.jp）"},
        {"a path in the address", "https://example.jp/daily", LocalDate(0),
         "URL「https://example.jp/daily」は使えません（http:// か https:// とホスト名、あればポート"
         "番号だけ。例: https://phrases.example.jp）"},
        {"no such day", "https://example.jp", "2026-13-01",
         "日付「2026-13-01」が正しくありません（YYYY-MM-DD）"},
    };
    // Ports past 65535 (also inside a bracketed IPv6 host), port 0 and an empty port after the
    // colon are all refused with the address quoted.
    for (const char* url : {"http://a.example:99999999", "http://a.example:0",
                            "http://a.example:65536", "http://a.example:", "http://[::1]:70000"}) {
        SCOPED_TRACE(url);
        std::string out, err;
        EXPECT_EQ(Publish(url, LocalDate(0), out, err), 1);
        EXPECT_NE(err.find("URL「" + std::string(url) + "」は使えません"), std::string::npos)
            << err;
    }
    // The boundary ports 65535 and 1 and an IPv6 host without a port are accepted; an empty string
    // means no problem.
    for (const char* url : {"http://a.example:65535", "http://[::1]:1", "http://[::1]"})
        EXPECT_EQ(SiteBaseUrlProblem(url), "") << url;
    {
        std::string out, err;
        // An empty --out is refused before anything is published.
        EXPECT_EQ(RunSiteTool({"publish", "--data", folder.Path(), "--out", "", "--base-url",
                               "https://example.jp", "--date", LocalDate(0)},
                              scratch.File("publish"), out, err),
                  1);
        EXPECT_EQ(err, "sorvanta-phrase-site: 公開先のフォルダ（--out）が空のため公開しません。\n");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out, err;
        EXPECT_EQ(Publish(c.url, c.date, out, err), 1);
        EXPECT_EQ(err, "sorvanta-phrase-site: " + c.message + "\n");
    }
    std::remove(folder.File("spare.mp3").c_str());
    std::string out, err;
    EXPECT_EQ(Publish("https://example.jp", LocalDate(0), out, err), 1);
    // Each listed problem is prefixed with the tool's name and two spaces.
    EXPECT_EQ(err, "sorvanta-phrase-site: データフォルダ " + folder.Path() +
                       " に問題があるため公開しません:\nsorvanta-phrase-site:   " + folder.Path() +
                       "/phrases.tsv 2 行目: 録音 spare.mp3 がありません\n");
    struct stat info {};
    // Every refusal above, this one included, left the output folder uncreated.
    EXPECT_NE(stat(www.c_str(), &info), 0); // nothing written
}

} // namespace
