// What the site answers, as the raw requests arrive: the page and the recordings of its
// data folder and nothing else (no path outside it, decoded or not, no link pointing out, no
// other file, no listing), GET and HEAD only, byte ranges; the page names the recording at
// the address the learner used; and requests that do not arrive whole in time are dropped
// while the others are answered.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "HttpRequest.h"
#include "PhraseSite.h"
#include "SiteAdd.h"
#include "SiteTestSupport.h"

namespace {

// The data folder holds one phrase, good, and a link out.mp3 to a real MP3 in a second folder,
// which also holds a text file. The site must serve none of that second folder's contents.
class SiteRequestsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            AddSitePhrase(folder.Path(), {"good", "Good.", "良い。", kTestMp3, ""}).empty());
        outside.Write("secret.mp3", ReadWholeFile(kTestMp3));
        outside.Write("secret.txt", "secret");
        ASSERT_EQ(symlink(outside.File("secret.mp3").c_str(), folder.File("out.mp3").c_str()), 0);
        std::vector<SiteProblem> problems;
        // The watch is opened without a log callback, and its problems are not examined.
        site =
            std::make_unique<PhraseSite>(SiteFolderWatch::Open(folder.Path(), nullptr, problems));
        ASSERT_TRUE(site->Start());
    }
    // Get sends a plain GET for the target to the site's port on the loopback address.
    RawAnswer Get(const std::string& target) { return GetRaw("127.0.0.1", site->Port(), target); }
    // Send sends the given bytes unchanged, for malformed or non-GET requests.
    RawAnswer Send(const std::string& request) {
        return SendRaw("127.0.0.1", site->Port(), request);
    }

    TempDataFolder folder, outside;
    std::unique_ptr<PhraseSite> site;
};

TEST_F(SiteRequestsTest, OnlyThePageAndTheRecordingsAreServed) {
    const std::string mp3 = ReadWholeFile(kTestMp3);
    EXPECT_EQ(Get("/english/daily/index.html").status, 200);
    // The query string is ignored when the page is looked up.
    EXPECT_EQ(Get("/english/daily/index.html?day=1").status, 200);
    EXPECT_EQ(Get("/english/daily/phrasegood.mp3").body, mp3);
    // Percent escapes are decoded before lookup, so this target reaches the recording named good.
    EXPECT_EQ(Get("/english/daily/phrase%67ood.mp3").body, mp3);
    // These cover dot segments in plain, lowercase-encoded and uppercase-encoded forms, encoded
    // slashes inside a recording name, absolute and absolute-form targets, the link out, raw file
    // names, an encoded NUL, a malformed escape and directory paths.
    const char* const refused[] = {
        "/english/daily/../../../../etc/passwd",
        "/english/daily/%2e%2e/%2e%2e/%2e%2e/etc/passwd",
        "/english/daily/%2E%2E%2F%2E%2E%2Fetc%2Fpasswd",
        "/english/daily/phrase..%2f..%2f..%2fetc%2fpasswd.mp3",
        "/english/daily/phrase%2e%2e%2fgood.mp3",
        "/english/daily/phrase/etc/passwd.mp3",
        "/english/daily/phrase%2fetc%2fpasswd.mp3",
        "/etc/passwd",
        "//etc/passwd",
        "http://127.0.0.1/etc/passwd",
        "/english/daily/phraseout.mp3", // a link out of the folder, not in the list
        "/english/daily/out.mp3",
        "/english/daily/good.mp3", // the file itself, not a recording's address
        "/english/daily/phrases.tsv",
        "/english/daily/phrasephrases.tsv.mp3",
        "/english/daily/phrasegood.mp3%00",
        "/english/daily/phrase%zz.mp3",
        "/english/daily/",
        "/english/daily",
        "/",
    };
    for (const char* target : refused) {
        const RawAnswer answer = Get(target);
        EXPECT_EQ(answer.status, 404) << target;
        // Besides the status, the body must carry no text from the outside folder or from a system
        // password file.
        EXPECT_EQ(answer.body.find("secret"), std::string::npos) << target;
        EXPECT_EQ(answer.body.find("root:"), std::string::npos) << target;
    }
}

TEST_F(SiteRequestsTest, GetAndHeadOnlyAndByteRanges) {
    const std::string mp3 = ReadWholeFile(kTestMp3);
    const RawAnswer head =
        Send("HEAD /english/daily/phrasegood.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    // HEAD reports the full length in its headers and sends no body.
    EXPECT_EQ(head.status, 200);
    EXPECT_NE(head.head.find("Content-Length: " + std::to_string(mp3.size()) + "\r\n"),
              std::string::npos);
    EXPECT_EQ(head.body, "");
    struct Case {
        const char* request;
        int status;
    };
    // Other methods get 405. HTTP/1.0 with bare LF line ends is accepted. A request line without a
    // version, an unsupported version, or a header line without a colon gets 400.
    const Case cases[] = {
        {"POST /english/daily/index.html HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 405},
        {"PUT /english/daily/phrasegood.mp3 HTTP/1.1\r\n\r\n", 405},
        {"DELETE /english/daily/phrasegood.mp3 HTTP/1.1\r\n\r\n", 405},
        {"GET /english/daily/index.html HTTP/1.0\n\n", 200},
        {"GET /english/daily/index.html\r\n\r\n", 400},
        {"GET /english/daily/index.html HTTP/2.0\r\n\r\n", 400},
        {"GET /english/daily/index.html HTTP/1.1\r\nno colon\r\n\r\n", 400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Send(c.request).status, c.status) << c.request;
    // The target "/" alone would give 404, so 431 shows that the oversized header is rejected
    // first.
    EXPECT_EQ(Send("GET / HTTP/1.1\r\nX: " + std::string(9000, 'x') + "\r\n\r\n").status, 431);

    // The range is inclusive: bytes 4 through 13 are 10 bytes.
    const RawAnswer part = Send("GET /english/daily/phrasegood.mp3 HTTP/1.1\r\nHost: "
                                "127.0.0.1\r\nRange: bytes=4-13\r\n\r\n");
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, mp3.substr(4, 10));
    EXPECT_NE(part.head.find("Content-Range: bytes 4-13/" + std::to_string(mp3.size())),
              std::string::npos);
    // A start past the end of the file cannot be satisfied.
    EXPECT_EQ(
        Send("GET /english/daily/phrasegood.mp3 HTTP/1.1\r\nRange: bytes=99999999-\r\n\r\n").status,
        416);
}

TEST(ByteRangeTest, OneRangeIsServedOtherFormsGiveTheWholeBody) {
    struct Case {
        const char* value;
        RangeRequest kind;
        size_t first = 0, last = 0;
    };
    // With a body of 100 bytes: "bytes=-5" is the last five bytes, 95 to 99. A suffix or end past
    // the body is clamped, so "-500" gives 0 to 99 and "50-500" gives 50 to 99. A start at 100, or
    // a zero-length suffix, is unsatisfiable. Reversed, multiple, non-byte or malformed ranges
    // fall back to the whole body.
    const Case cases[] = {
        {"bytes=0-9", RangeRequest::part, 0, 9},      {"bytes=90-", RangeRequest::part, 90, 99},
        {"bytes=-5", RangeRequest::part, 95, 99},     {"bytes=-500", RangeRequest::part, 0, 99},
        {"bytes=50-500", RangeRequest::part, 50, 99}, {"bytes=100-", RangeRequest::unsatisfiable},
        {"bytes=-0", RangeRequest::unsatisfiable},    {"bytes=9-3", RangeRequest::whole},
        {"bytes=0-1,5-6", RangeRequest::whole},       {"items=0-9", RangeRequest::whole},
        {"bytes=x-9", RangeRequest::whole},           {"bytes=-", RangeRequest::whole},
    };
    for (const Case& c : cases) {
        size_t first = 0, last = 0;
        EXPECT_EQ(ParseByteRange(c.value, 100, first, last), c.kind) << c.value;
        // first and last are only defined when one part is to be served.
        if (c.kind == RangeRequest::part) {
            EXPECT_EQ(std::make_pair(first, last), std::make_pair(c.first, c.last)) << c.value;
        }
    }
}

TEST_F(SiteRequestsTest, ThePageNamesTheRecordingAtTheAddressTheLearnerUsed) {
    const auto pageFor = [this](const std::string& host) {
        // The page is built from the Host header of each request.
        return Send("GET /english/daily/index.html HTTP/1.1\r\nHost: " + host + "\r\n\r\n").body;
    };
    EXPECT_NE(pageFor("192.0.2.7:8765")
                  .find("src=\"http://192.0.2.7:8765/english/daily/phrasegood.mp3\""),
              std::string::npos);
    EXPECT_NE(pageFor("teacher-pc.local:8765").find("src=\"http://teacher-pc.local:8765/"),
              std::string::npos);
    // A Host carrying markup is not echoed; the page falls back to the site's own address for the
    // recording.
    const std::string odd = pageFor("x\"><script>alert(1)</script>");
    EXPECT_EQ(odd.find("<script>"), std::string::npos);
    EXPECT_NE(odd.find("src=\"" + site->Url() + "/english/daily/phrasegood.mp3\""),
              std::string::npos);
}

// Connected to the site with a request that never arrives whole.
class SlowClient {
public:
    // Opens a loopback connection and sends only the start of a request. Open() is false if
    // connect or send failed.
    SlowClient(int port, const std::string& first) {
        m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // MSG_NOSIGNAL makes sending on a connection the site has closed return an error instead
        // of raising SIGPIPE in the test process.
        m_open = connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 send(m_socket, first.data(), first.size(), MSG_NOSIGNAL) > 0;
    }
    ~SlowClient() { close(m_socket); }
    bool Open() const { return m_open; }
    // Sends one more byte; false once the site has closed the connection.
    bool SendByte() { return send(m_socket, "x", 1, MSG_NOSIGNAL) == 1; }
    // True while the site has neither answered nor closed.
    bool Waiting() {
        char byte = 0;
        // A non-blocking read failing with EAGAIN means no data and no close. A return of 0
        // (closed) or a byte (an answer) both mean the site is no longer waiting.
        const ssize_t n = recv(m_socket, &byte, 1, MSG_DONTWAIT);
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }

private:
    int m_socket = -1;
    bool m_open = false;
};

TEST_F(SiteRequestsTest, RequestsThatDoNotArriveInTimeAreDroppedWhileOthersAreServed) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::vector<std::unique_ptr<SlowClient>> stalled;
    // Fifty requests whose headers never end with the blank line.
    for (int i = 0; i < 50; ++i)
        stalled.push_back(std::make_unique<SlowClient>(
            site->Port(), "GET /english/daily/index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    // This header value is never finished; it grows by one byte at a time below.
    SlowClient trickling(site->Port(), "GET /english/daily/index.html HTTP/1.1\r\nX-Slow: ");
    // Served while all of them wait: a waiting connection holds nothing the others need.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(Get("/english/daily/phrasegood.mp3").status, 200);
    // The stalled clients are still held open after twenty other requests have been answered.
    for (auto& client : stalled)
        EXPECT_TRUE(client->Open() && client->Waiting());

    // A byte every 200 ms keeps no connection beyond the bound on the whole request (5 s).
    while (trickling.SendByte() && Clock::now() - start < std::chrono::seconds(15))
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Time is measured from before the stalled connections opened, so they are past the bound too
    // by the time the trickling one is dropped.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GT(seconds, 4.5);
    // Dropping between 4.5 and 8 seconds shows that the trickling bytes did not extend the bound.
    EXPECT_LT(seconds, 8.0);
    // Gives the site a moment to close the stalled connections before they are checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Each stalled connection must now be closed.
    for (auto& client : stalled)
        EXPECT_FALSE(client->Waiting());
}

} // namespace
