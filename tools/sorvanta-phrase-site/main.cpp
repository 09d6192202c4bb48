// sorvanta-phrase-site: serves the day's phrase on 127.0.0.1 until SIGINT or SIGTERM.
//   sorvanta-phrase-site [--port P] [--data DIR]
// P defaults to 8765 (0 picks a free port); DIR holds phrases.tsv and the recordings.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "PhraseSite.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: sorvanta-phrase-site [--port P] [--data DIR]\n");
    return 2;
}

void WaitForTermination(const sigset_t& signals) {
    int received = 0;
    sigwait(&signals, &received);
}

} // namespace

int main(int argc, char** argv) {
    int port = 8765;
    std::string data = SORVANTA_PHRASE_SITE_DATA;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc)
            port = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc)
            data = argv[++i];
        else
            return Usage();
    }
    if (port < 0 || port > 65535)
        return Usage();

    std::string error;
    std::vector<SitePhrase> phrases = LoadSitePhrases(data, error);
    if (phrases.empty()) {
        std::fprintf(stderr, "sorvanta-phrase-site: %s\n", error.c_str());
        return 1;
    }
    // Blocked before the server's threads start, so that only sigwait receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    PhraseSite site(std::move(phrases));
    if (!site.Start(port)) {
        std::fprintf(stderr, "sorvanta-phrase-site: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("serving the day's phrase on %s\n", site.Url().c_str());
    std::fflush(stdout);
    WaitForTermination(signals);
    site.Stop();
    return 0;
}
