/*
 * Runs each command of the tool on a data folder and turns the outcome into messages and an exit
 * code. Every line that may carry folder content goes through printLine, which passes it through
 * TerminalText first; logLine adds the program name and writes to stderr. serve reads the folder
 * through SiteFolderWatch and hands it to PhraseSite. check reads the folder with ReadSiteFolder
 * and FindSiteLeftovers. add and publish hand the work to AddSitePhrase and PublishSiteDay and
 * only report the problems they return.
 */
#include "SiteCommands.h"

#include <csignal>
#include <cstdio>

#include "PhraseSite.h"
#include "SiteFolder.h"
#include "SiteLeftovers.h"
#include "SitePublish.h"
#include "TerminalText.h"

namespace {

void printLine(std::FILE* out, const std::string& line) {
    std::fprintf(out, "%s\n", TerminalText(line).c_str());
}

void printProblems(std::FILE* out, const std::string& data,
                   const std::vector<SiteProblem>& problems) {
    for (const SiteProblem& problem : problems)
        printLine(out, FormatSiteProblem(data, problem));
}

void logLine(const std::string& line) {
    printLine(stderr, "sorvanta-phrase-site: " + line);
}

// Called only for a folder without problems, so phrases is not empty: ReadSiteFolder reports an
// empty list as a problem.
void printTodaysPhrase(const std::vector<SitePhrase>& phrases) {
    const std::string today = LocalDateToday();
    const SitePhrase& phrase = phrases[ScheduledPhraseIndex(phrases, today)];
    printLine(stdout,
              "今日（" + today + "）のフレーズ: " + phrase.name + "「" + phrase.script + "」");
}

} // namespace

int ServeSiteFolder(const std::string& data, const std::string& host, int port) {
    // Blocked before the folder's reader and the server start their threads, so that only
    // sigwait receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::vector<SiteProblem> problems;
    // On null, the problems Open filled in are listed and serving is refused; logLine also
    // receives the watcher's messages while serving.
    std::unique_ptr<SiteFolderWatch> folder = SiteFolderWatch::Open(data, logLine, problems);
    if (!folder) {
        logLine(data + " に問題があるため配信できません:");
        printProblems(stderr, data, problems);
        return 1;
    }

    PhraseSite site(std::move(folder));
    // With port 0 the server picks a free port, which Url() and Port() then show.
    if (!site.Start(port, host)) {
        logLine("cannot listen on " + host + ":" + std::to_string(port));
        return 1;
    }
    std::printf("serving the day's phrase on %s\n", site.Url().c_str());
    if (host == "0.0.0.0" || host == "::")
        std::printf("すべてのアドレスで待ち受けています。学習者にはこのマシンの LAN の"
                    "アドレスとポート %d を伝えてください\n",
                    site.Port());
    // Flushed before blocking, so a reader of a pipe or file sees the address at once, not only
    // when the process ends.
    std::fflush(stdout);
    int received = 0;
    // Blocks until SIGINT or SIGTERM; the site is then stopped, which ends hanging requests,
    // before exit code 0.
    sigwait(&signals, &received);
    site.Stop();
    return 0;
}

int CheckSiteFolder(const std::string& data, bool repair) {
    // Repair takes the folder lock, waiting as long as needed, so it does not remove leftovers
    // while another writer holds the lock. The lock is released at the end of this block, before
    // the folder is read.
    if (repair) {
        std::string problem;
        const auto lock =
            SiteFolderLock::Take(data, SiteFolderLock::Wait::untilFree, nullptr, problem);
        if (!lock) {
            logLine(problem);
            return 1;
        }
        for (const std::string& name : RemoveSiteLeftovers(data))
            printLine(stdout, data + "/" + name + " を消しました（中断された書き込みの残り）");
    }
    const SiteFolderContents contents = ReadSiteFolder(data);
    const std::vector<std::string> leftovers = FindSiteLeftovers(data);
    printProblems(stdout, data, contents.problems);
    for (const std::string& name : leftovers)
        printLine(stdout, data + "/" + name +
                              ": 中断された書き込みの残りです（check --repair で消せます）");
    // Problems and leftovers both count: 2 bad lines and 1 leftover report 3 and exit 1. Today's
    // phrase is shown only for a folder with none.
    const size_t count = contents.problems.size() + leftovers.size();
    if (count > 0) {
        std::printf("問題が %zu 件あります\n", count);
        return 1;
    }
    std::printf("問題はありません（%zu フレーズ）\n", contents.phrases.size());
    printTodaysPhrase(contents.phrases);
    return 0;
}

int AddToSiteFolder(const std::string& data, const NewSitePhrase& phrase, bool wait) {
    // wait false maps to Wait::never, so a locked folder fails at once; the callback is used only
    // while waiting and names the folder.
    const std::vector<std::string> problems = AddSitePhrase(
        data, phrase, wait ? SiteFolderLock::Wait::untilFree : SiteFolderLock::Wait::never,
        [&] { logLine("ほかの書き込みが終わるのを待っています（" + data + "）"); });
    for (const std::string& problem : problems)
        logLine(problem);
    if (!problems.empty())
        return 1;
    printLine(stdout, phrase.name + " を " + data + " に追加しました");
    return 0;
}

int PublishSiteFolder(const std::string& data, const std::string& out, const std::string& baseUrl,
                      const std::string& date) {
    std::string published;
    // An empty date means the local today, and that same day string appears in the success line.
    const std::string day = date.empty() ? LocalDateToday() : date;
    const std::vector<std::string> problems = PublishSiteDay(data, out, baseUrl, day, published);
    for (const std::string& problem : problems)
        logLine(problem);
    if (!problems.empty())
        return 1;
    printLine(stdout, day + " のフレーズ " + published + " を " + out + " に公開しました");
    return 0;
}
