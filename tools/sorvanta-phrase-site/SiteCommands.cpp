#include "SiteCommands.h"

#include <csignal>
#include <cstdio>

#include "PhraseSite.h"
#include "SiteFolder.h"

namespace {

void PrintProblems(std::FILE* out, const std::string& data,
                   const std::vector<SiteProblem>& problems) {
    for (const SiteProblem& problem : problems)
        std::fprintf(out, "%s\n", FormatSiteProblem(data, problem).c_str());
}

void LogLine(const std::string& line) {
    std::fprintf(stderr, "sorvanta-phrase-site: %s\n", line.c_str());
}

void PrintTodaysPhrase(const std::vector<SitePhrase>& phrases) {
    const std::string today = LocalDateToday();
    const SitePhrase& phrase = phrases[ScheduledPhraseIndex(phrases, today)];
    std::printf("今日（%s）のフレーズ: %s「%s」\n", today.c_str(), phrase.name.c_str(),
                phrase.script.c_str());
}

} // namespace

int ServeSiteFolder(const std::string& data, const std::string& host, int port) {
    std::vector<SiteProblem> problems;
    std::unique_ptr<SiteFolderWatch> folder = SiteFolderWatch::Open(data, LogLine, problems);
    if (!folder) {
        LogLine(data + " に問題があるため配信できません:");
        PrintProblems(stderr, data, problems);
        return 1;
    }
    // Blocked before the server's thread starts, so that only sigwait receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    PhraseSite site(std::move(folder));
    if (!site.Start(port, host)) {
        LogLine("cannot listen on " + host + ":" + std::to_string(port));
        return 1;
    }
    std::printf("serving the day's phrase on %s\n", site.Url().c_str());
    if (host == "0.0.0.0" || host == "::")
        std::printf("すべてのアドレスで待ち受けています。学習者にはこのマシンの LAN の"
                    "アドレスとポート %d を伝えてください\n",
                    site.Port());
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    site.Stop();
    return 0;
}

int CheckSiteFolder(const std::string& data) {
    const SiteFolderContents contents = ReadSiteFolder(data);
    if (!contents.problems.empty()) {
        PrintProblems(stdout, data, contents.problems);
        std::printf("問題が %zu 件あります\n", contents.problems.size());
        return 1;
    }
    std::printf("問題はありません（%zu フレーズ）\n", contents.phrases.size());
    PrintTodaysPhrase(contents.phrases);
    return 0;
}

int AddToSiteFolder(const std::string& data, const NewSitePhrase& phrase) {
    const std::vector<std::string> problems = AddSitePhrase(data, phrase);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "sorvanta-phrase-site: %s\n", problem.c_str());
    if (!problems.empty())
        return 1;
    std::printf("%s を %s に追加しました\n", phrase.name.c_str(), data.c_str());
    return 0;
}
