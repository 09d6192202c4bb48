// The site as a class reaches it: the built sorvanta-phrase-site bound with --host to an
// address that is not 127.0.0.1, fetched by the program's download as a learner's program
// fetches the day's phrase: the page, the recording's address read from it, the recording.
// The site runs in a network namespace of its own, joined to this one by a veth pair, when
// the machine allows it (root and "ip netns"); otherwise it listens on 127.0.0.2.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "SiteAdd.h"
#include "core/phrase/PhrasePage.h"
#include "platform/Download.h"
#include "SiteTestSupport.h"

namespace {

// A network namespace with one veth end in it; names and a /30 of 10.213.0.0/16 derived
// from the process id, so that parallel runs do not meet.
class ClassNetwork {
public:
    ClassNetwork() {
        const int id = static_cast<int>(getpid() % 16384);
        m_namespace = "sorvanta-site-" + std::to_string(getpid());
        m_outer = "svs" + std::to_string(getpid()) + "a";
        const std::string inner = "svs" + std::to_string(getpid()) + "b";
        const std::string net = "10.213." + std::to_string(id * 4 / 256) + ".";
        const int base = id * 4 % 256;
        m_learner = net + std::to_string(base + 1);
        m_teacher = net + std::to_string(base + 2);
        const std::string inside = "ip netns exec " + m_namespace + " ";
        m_ready = Run("ip netns add " + m_namespace) &&
                  Run("ip link add " + m_outer + " type veth peer name " + inner) &&
                  Run("ip link set " + inner + " netns " + m_namespace) &&
                  Run("ip addr add " + m_learner + "/30 dev " + m_outer) &&
                  Run("ip link set " + m_outer + " up") &&
                  Run(inside + "ip addr add " + m_teacher + "/30 dev " + inner) &&
                  Run(inside + "ip link set " + inner + " up") && Run(inside + "ip link set lo up");
    }
    ~ClassNetwork() {
        Run("ip link del " + m_outer);
        Run("ip netns del " + m_namespace);
    }
    bool Ready() const { return m_ready; }
    const std::string& TeacherAddress() const { return m_teacher; }
    // The command line prefix that runs a program inside the namespace.
    std::vector<std::string> Inside() const { return {"ip", "netns", "exec", m_namespace}; }

private:
    static bool Run(const std::string& command) {
        return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    }

    std::string m_namespace, m_outer, m_learner, m_teacher;
    bool m_ready = false;
};

TEST(SiteNetworkTest, ALearnerFetchesTheDayFromTheTeachersAddress) {
    TempDataFolder folder, scratch;
    ASSERT_TRUE(
        AddSitePhrase(folder.Path(), {"class1", "See you tomorrow.", "また明日。", kTestWav, ""})
            .empty());
    ClassNetwork network;
    std::vector<std::string> command;
    std::string host = "127.0.0.2";
    if (network.Ready()) {
        command = network.Inside();
        host = network.TeacherAddress();
        std::printf("the site listens on %s in a network namespace\n", host.c_str());
    } else {
        std::printf("no network namespace here: the site listens on 127.0.0.2\n");
    }
    for (const std::string& arg : {kSiteTool, std::string("--host"), host, std::string("--port"),
                                   std::string("0"), std::string("--data"), folder.Path()})
        command.push_back(arg);
    SiteProcess site(command, scratch.File("site"));
    ASSERT_TRUE(site.WaitForOutput("serving", 10000)) << site.Err();
    const std::string url = "http://" + host + ":" +
                            site.Out().substr(site.Out().rfind(':') + 1,
                                              site.Out().find('\n') - site.Out().rfind(':') - 1);
    ASSERT_NE(site.Out().find("serving the day's phrase on " + url + "\n"), std::string::npos);

    const std::string pagePath = scratch.File("today.html"), mp3Path = scratch.File("today.mp3");
    ASSERT_EQ(DownloadToFile(url + "/english/daily/index.html", pagePath, nullptr), kDownloadOk);
    PhrasePage page;
    ASSERT_EQ(ReadPhrasePage(pagePath, url + "/english/daily/phrase", page), kPageRead);
    EXPECT_EQ(page.audioAddress, url + "/english/daily/phraseclass1.mp3");
    EXPECT_EQ(page.script, "See you tomorrow.");
    EXPECT_EQ(page.translation, "また明日。");
    ASSERT_EQ(DownloadToFile(page.audioAddress, mp3Path, nullptr), kDownloadOk);
    EXPECT_EQ(ReadWholeFile(mp3Path), ReadWholeFile(folder.File("class1.mp3")));
    // Bound to that address only: nothing answers on 127.0.0.1 at the port.
    EXPECT_NE(DownloadToFile("http://127.0.0.1:" + url.substr(url.rfind(':') + 1) + "/", mp3Path,
                             nullptr),
              kDownloadOk);
    EXPECT_EQ(site.Stop(), 0);
}

} // namespace
