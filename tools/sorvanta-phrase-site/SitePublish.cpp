/*
 * Checks the base URL, the date and the output folder, reads the data folder, and then writes the
 * day's recording and after it the page under out. Each file goes through a temporary that is
 * swapped in in one step. SiteBaseUrlProblem accepts a scheme followed only by host characters and
 * an optional port, and portFits checks that port.
 */
#include "SitePublish.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/AtomicFile.h"
#include "FileCopy.h"
#include "SiteFolder.h"
#include "SiteLeftovers.h"
#include "SitePage.h"
#include "SiteRules.h"

namespace {

bool isHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == ':' || c == '[' || c == ']';
}

// Makes path and the folders above it, as "mkdir -p" does.
bool makeFolders(const std::string& path) {
    // Searching from index 1 keeps an absolute path's leading "/" from giving an empty first
    // folder: "/srv/www" makes "/srv", then "/srv/www".
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        // A folder that already exists is fine; the last pass makes path itself.
        if (!folder.empty() && mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// The port after the host (after the brackets of an IPv6 address), when there is one, is a
// number from 1 to 65535.
bool portFits(const std::string& authority) {
    const size_t bracket = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    // A colon before the closing bracket lies inside an IPv6 address: "[::1]" has no port,
    // "[::1]:8080" has 8080.
    if (colon == std::string::npos || (bracket != std::string::npos && colon < bracket))
        return true;
    const std::string digits = authority.substr(colon + 1);
    // At most five digits, so strtol cannot overflow; "0" and "70000" then fail the range check.
    if (digits.empty() || digits.size() > 5 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long port = std::strtol(digits.c_str(), nullptr, 10);
    return port >= 1 && port <= 65535;
}

std::string withoutFinalSlash(const std::string& url) {
    return !url.empty() && url.back() == '/' ? url.substr(0, url.size() - 1) : url;
}

} // namespace

std::string SiteBaseUrlProblem(const std::string& url) {
    const std::string base = withoutFinalSlash(url);
    size_t host = 0;
    for (const char* scheme : {"http://", "https://"})
        if (base.compare(0, std::string(scheme).size(), scheme) == 0)
            host = std::string(scheme).size();
    bool plain = host > 0 && base.size() > host && base.size() - host <= 255;
    for (size_t i = host; plain && i < base.size(); ++i)
        plain = isHostCharacter(base[i]);
    if (plain && portFits(base.substr(host)))
        return "";
    return "URL「" + url +
           "」は使えません（http:// か https:// とホスト名、あればポート番号だけ。"
           "例: https://phrases.example.jp）";
}

std::vector<std::string> PublishSiteDay(const std::string& folder, const std::string& out,
                                        const std::string& baseUrl, const std::string& date,
                                        std::string& published) {
    std::vector<std::string> problems;
    // All argument problems are gathered before the folder is read.
    for (const std::string& problem : {SiteBaseUrlProblem(baseUrl), SiteDateProblem(date)})
        if (!problem.empty())
            problems.push_back(problem);
    // An unset variable in a cron line would publish into the file system's root.
    if (out.empty())
        problems.push_back("公開先のフォルダ（--out）が空のため公開しません。");
    if (!problems.empty())
        return problems;
    const SiteFolderContents contents = ReadSiteFolder(folder);
    if (!contents.problems.empty()) {
        problems.push_back("データフォルダ " + folder + " に問題があるため公開しません:");
        for (const SiteProblem& problem : contents.problems)
            problems.push_back("  " + FormatSiteProblem(folder, problem));
        return problems;
    }
    // No problems here, and a list without a phrase is itself a problem, so ScheduledPhraseIndex
    // gets the non-empty list it requires.
    const SitePhrase& phrase = contents.phrases[ScheduledPhraseIndex(contents.phrases, date)];
    const std::string page = out + kSitePagePath;
    // daily is out + "/english/daily", the folder of both files.
    const std::string daily = page.substr(0, page.rfind('/'));
    if (!makeFolders(daily))
        return {daily + " を作れません"};
    RemoveSiteLeftovers(daily); // temporary files of a publish that was killed

    const std::string audioPath = std::string(kSiteAudioPrefix) + phrase.name + kSiteAudioSuffix;
    const std::string recording = out + audioPath;
    const std::string temporary = MakeTemporaryBeside(recording);
    // The temporary is made beside the recording so ReplaceFileAtomically can swap it in in one
    // step, and it is removed on any failure.
    if (temporary.empty() || !CopyFileInto(phrase.file.path, temporary, kMaxRecordingBytes) ||
        !ReplaceFileAtomically(temporary, recording)) {
        if (!temporary.empty())
            std::remove(temporary.c_str());
        return {recording + " を書き込めません"};
    }
    const std::string html = SitePageHtml(phrase, withoutFinalSlash(baseUrl) + audioPath);
    if (!WriteFileAtomically(page, html))
        return {page + " を書き込めません"};
    // Set only when both files are written.
    published = phrase.name;
    return {};
}
