// Writers of one data folder at the same time and writers killed in the middle: 20 adds run
// as processes at once all land, each line whole; an add killed with SIGKILL at any moment
// leaves a folder whose list is whole, whose encoder does not write on, and whose leftovers
// check names and "check --repair" (or the next writer, or serving) removes.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <thread>

#include "PhraseSite.h"
#include "SiteAdd.h"
#include "SiteFolder.h"
#include "SiteTestSupport.h"
#include "core/wave/WavHeader.h"

namespace {

std::vector<std::string> AddCommand(const std::string& folder, const std::string& name,
                                    const std::string& audio) {
    return {kSiteTool,  "add",      "--data",        folder,      "--name",  name,
            "--script", name + ".", "--translation", name + "。", "--audio", audio};
}

// seconds of a 440 Hz tone at 44,100 Hz: long enough that lame works for a while.
std::string LongWav(int seconds) {
    WavFormat format;
    format.formatTag = 1;
    format.channels = 1;
    format.sampleRate = 44100;
    format.bitsPerSample = 16;
    format.dataBytes = static_cast<uint32_t>(seconds * 44100 * 2);
    std::string wav(kWavHeaderBytes + format.dataBytes, '\0');
    WriteWavHeader(reinterpret_cast<unsigned char*>(&wav[0]), format);
    for (uint32_t i = 0; i < format.dataBytes / 2; ++i) {
        const auto sample = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / 44100.0));
        WriteLe16(reinterpret_cast<unsigned char*>(&wav[kWavHeaderBytes + 2 * i]),
                  static_cast<uint16_t>(sample));
    }
    return wav;
}

// Processes whose command line mentions text (the encoder of a killed add names its folder).
int ProcessesMentioning(const std::string& text) {
    int found = 0;
    DIR* proc = opendir("/proc");
    for (const dirent* entry = proc ? readdir(proc) : nullptr; entry; entry = readdir(proc)) {
        std::string cmdline = ReadWholeFile(std::string("/proc/") + entry->d_name + "/cmdline");
        if (cmdline.find(text) != std::string::npos)
            ++found;
    }
    if (proc)
        closedir(proc);
    return found;
}

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

TEST(SiteWritersTest, TwentyConcurrentAddsAllLand) {
    TempDataFolder folder, scratch;
    std::vector<std::unique_ptr<SiteProcess>> adds;
    for (int i = 0; i < 20; ++i) {
        const std::string name = "p" + std::to_string(i);
        adds.push_back(std::make_unique<SiteProcess>(
            AddCommand(folder.Path(), name, i % 2 ? kTestWav : kTestMp3), scratch.File(name)));
    }
    std::set<std::string> expected;
    for (int i = 0; i < 20; ++i) {
        const std::string name = "p" + std::to_string(i);
        EXPECT_EQ(adds[i]->Wait(120000), 0) << adds[i]->Err();
        expected.insert(name + "\t" + name + ".\t" + name + "。");
    }
    std::ifstream list(folder.File("phrases.tsv"));
    std::multiset<std::string> lines;
    for (std::string line; std::getline(list, line);)
        lines.insert(line);
    EXPECT_EQ(lines, std::multiset<std::string>(expected.begin(), expected.end()));
    const SiteFolderContents contents = ReadSiteFolder(folder.Path());
    EXPECT_TRUE(contents.problems.empty());
    EXPECT_EQ(contents.phrases.size(), 20u);
    EXPECT_EQ(folder.Names().size(), 21u); // the list and 20 recordings, nothing else
}

TEST(SiteWritersTest, AnAddKilledAtAnyMomentLeavesAWholeFolder) {
    TempDataFolder folder, scratch;
    scratch.Write("long.wav", LongWav(60));
    ASSERT_TRUE(AddSitePhrase(folder.Path(), {"base", "Base.", "基。", kTestMp3, ""}).empty());
    // How long a whole add takes here; the kills are spread over it and a little beyond.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(AddSitePhrase(folder.Path(), {"timed", "T.", "て。", scratch.File("long.wav"), ""})
                    .empty());
    const auto whole = std::chrono::steady_clock::now() - start;
    std::mt19937 random(12345);
    int leftBehind = 0, landed = 0;
    const int tries = 12;
    for (int i = 0; i < tries; ++i) {
        SCOPED_TRACE("try " + std::to_string(i));
        const std::string name = "k" + std::to_string(i);
        SiteProcess add(AddCommand(folder.Path(), name, scratch.File("long.wav")),
                        scratch.File(name));
        std::this_thread::sleep_for(whole * (i + std::uniform_real_distribution<>(0, 1)(random)) /
                                    (tries - 2));
        add.Kill();
        // The encoder dies with its add: nothing goes on writing into the folder.
        for (int waited = 0; ProcessesMentioning(folder.Path()) > 0 && waited < 10000; waited += 20)
            usleep(20000);
        ASSERT_EQ(ProcessesMentioning(folder.Path()), 0);

        const SiteFolderContents contents = ReadSiteFolder(folder.Path());
        EXPECT_TRUE(contents.problems.empty());
        const bool listed = contents.phrases.back().name == name;
        landed += listed;
        std::string out, err;
        const int checked =
            RunSiteTool({"check", "--data", folder.Path()}, scratch.File("c"), out, err);
        if (checked != 0) {
            ++leftBehind;
            EXPECT_NE(out.find("中断された書き込みの残りです（check --repair で消せます）"),
                      std::string::npos)
                << out;
            EXPECT_EQ(out.find("行目"), std::string::npos) << out; // the list itself is whole
        }
        // The next writer's work starts with the cleaning.
        if (i % 2 == 0) {
            EXPECT_EQ(RunSiteTool({"check", "--data", folder.Path(), "--repair"}, scratch.File("r"),
                                  out, err),
                      0)
                << out;
        } else {
            ASSERT_TRUE(AddSitePhrase(folder.Path(),
                                      {"after" + std::to_string(i), "A.", "あ。", kTestMp3, ""})
                            .empty());
        }
        std::vector<std::string> expected = {"phrases.tsv"};
        for (const SitePhrase& phrase : ReadSiteFolder(folder.Path()).phrases)
            expected.push_back(phrase.name + ".mp3");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(folder.Names(), expected);
    }
    std::printf("%d of %d killed adds left files behind, %d had landed\n", leftBehind, tries,
                landed);
    EXPECT_GT(leftBehind, 0); // the kills did land in the middle of the work
}

TEST(SiteWritersTest, AWriterKilledBetweenItsTwoRenamesIsUndone) {
    TempDataFolder folder, scratch;
    ASSERT_TRUE(AddSitePhrase(folder.Path(), {"base", "Base.", "基。", kTestMp3, ""}).empty());
    const std::string list = ReadWholeFile(folder.File("phrases.tsv"));
    const std::string dead = std::to_string(EndedProcess());
    // Its recording moved into place, its whole new list still beside the old one.
    folder.Write("orphan.mp3", ReadWholeFile(kTestMp3));
    folder.Write("phrases.tsv.tmp-" + dead + "-Ab12Cd", list + "orphan\tO.\tお。\n");
    folder.Write("other.mp3.tmp-" + dead + "-Zz9Yy8", "half an MP3");
    // A running writer's temporary file (this process's) is not a leftover.
    folder.Write("busy.mp3.tmp-" + std::to_string(getpid()) + "-Qq1Ww2", "being written");
    const std::vector<std::string> leftovers = {"orphan.mp3", "other.mp3.tmp-" + dead + "-Zz9Yy8",
                                                "phrases.tsv.tmp-" + dead + "-Ab12Cd"};
    std::string out, err;
    EXPECT_EQ(RunSiteTool({"check", "--data", folder.Path()}, scratch.File("check"), out, err), 1);
    std::string named;
    for (const std::string& name : leftovers)
        named += folder.Path() + "/" + name +
                 ": 中断された書き込みの残りです（check --repair で消せます）\n";
    EXPECT_EQ(out, named + "問題が 3 件あります\n");

    // Serving cleans up too, when no writer holds the folder.
    std::vector<std::string> log;
    std::vector<SiteProblem> problems;
    auto watch = SiteFolderWatch::Open(
        folder.Path(), [&log](const std::string& line) { log.push_back(line); }, problems);
    ASSERT_TRUE(watch);
    std::vector<std::string> removed;
    for (const std::string& name : leftovers)
        removed.push_back(folder.Path() + "/" + name + " を消しました（中断された書き込みの残り）");
    EXPECT_EQ(log, removed);
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"base.mp3",
                                        "busy.mp3.tmp-" + std::to_string(getpid()) + "-Qq1Ww2",
                                        "phrases.tsv"}));
    EXPECT_EQ(ReadWholeFile(folder.File("phrases.tsv")), list);
}

} // namespace
