// sorvanta-phrase-site: the phrase site of a class.
//   sorvanta-phrase-site [serve] [--host ADDR] [--port P] [--data DIR]
//   sorvanta-phrase-site check [--data DIR] [--repair]
//   sorvanta-phrase-site add --data DIR --name NAME --script TEXT --translation TEXT
//                            --audio FILE [--date YYYY-MM-DD] [--no-wait]
//   sorvanta-phrase-site publish --data DIR --out WWW --base-url URL [--date YYYY-MM-DD]
//   sorvanta-phrase-site --help
// serve: the day's phrase of DIR on ADDR (default 127.0.0.1), port P (default 8765, 0: a free
// one) until SIGINT or SIGTERM. DIR defaults to the demo phrases built with the project:
// phrase-site/ beside the executable in the build, ../share/sorvanta/phrase-site/ installed.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "DemoPhrases.h"
#include "SiteCommands.h"
#include "platform/ProgramFolder.h"

namespace {

// The usage, on out; the exit code of a refused command line.
int Usage(FILE* out = stderr) {
    std::fprintf(out, "usage: sorvanta-phrase-site [serve] [--host ADDR] [--port P] [--data DIR]\n"
                      "       sorvanta-phrase-site check [--data DIR] [--repair]\n"
                      "       sorvanta-phrase-site add --data DIR --name NAME --script TEXT\n"
                      "                                --translation TEXT --audio FILE"
                      " [--date YYYY-MM-DD] [--no-wait]\n"
                      "       sorvanta-phrase-site publish --data DIR --out WWW --base-url URL"
                      " [--date YYYY-MM-DD]\n");
    return 2;
}

// Reads "--option value" pairs and flags (options without a value) from argv[first...] into
// options (a flag's value is empty); false for an option not allowed, a repeated one or a
// missing value.
bool readOptions(int argc, char** argv, int first, const std::set<std::string>& allowed,
                 const std::set<std::string>& flags, std::map<std::string, std::string>& options) {
    for (int i = first; i < argc; ++i) {
        const std::string option = argv[i];
        if (options.count(option))
            return false;
        if (flags.count(option)) {
            options[option] = "";
            continue;
        }
        if (!allowed.count(option) || i + 1 >= argc)
            return false;
        options[option] = argv[++i];
    }
    return true;
}

bool hasAll(const std::map<std::string, std::string>& options,
            const std::set<std::string>& required) {
    for (const std::string& option : required)
        if (!options.count(option))
            return false;
    return true;
}

bool readPort(const std::string& text, int& port) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0 || value > 65535)
        return false;
    port = static_cast<int>(value);
    return true;
}

std::string optionOr(const std::map<std::string, std::string>& options, const char* name,
                     const std::string& fallback) {
    const auto found = options.find(name);
    return found == options.end() ? fallback : found->second;
}

std::string demoDataFolder() {
    return DemoPhrasesFolder(ExecutableFolder());
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        Usage(stdout);
        return 0;
    }
    const std::string command = argc > 1 && argv[1][0] != '-' ? argv[1] : "serve";
    const int first = argc > 1 && argv[1][0] != '-' ? 2 : 1;
    std::map<std::string, std::string> options;
    if (command == "serve") {
        int port = 8765;
        if (!readOptions(argc, argv, first, {"--host", "--port", "--data"}, {}, options) ||
            !readPort(optionOr(options, "--port", "8765"), port))
            return Usage();
        return ServeSiteFolder(optionOr(options, "--data", demoDataFolder()),
                               optionOr(options, "--host", "127.0.0.1"), port);
    }
    if (command == "check") {
        if (!readOptions(argc, argv, first, {"--data"}, {"--repair"}, options))
            return Usage();
        return CheckSiteFolder(optionOr(options, "--data", demoDataFolder()),
                               options.count("--repair") > 0);
    }
    if (command == "publish") {
        const std::set<std::string> required = {"--data", "--out", "--base-url"};
        if (!readOptions(argc, argv, first, {"--data", "--out", "--base-url", "--date"}, {},
                         options) ||
            !hasAll(options, required))
            return Usage();
        return PublishSiteFolder(options["--data"], options["--out"], options["--base-url"],
                                 optionOr(options, "--date", ""));
    }
    const std::set<std::string> required = {"--data", "--name", "--script", "--translation",
                                            "--audio"};
    std::set<std::string> allowed = required;
    allowed.insert("--date");
    if (command != "add" || !readOptions(argc, argv, first, allowed, {"--no-wait"}, options) ||
        !hasAll(options, required))
        return Usage();
    NewSitePhrase phrase{options["--name"], options["--script"], options["--translation"],
                         options["--audio"], optionOr(options, "--date", "")};
    return AddToSiteFolder(options["--data"], phrase, options.count("--no-wait") == 0);
}
