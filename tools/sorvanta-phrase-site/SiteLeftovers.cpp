/*
 * Finds what killed writers left in a data folder: files with the temporary-name marker whose
 * writer's process no longer runs, and, for an unfinished list, the recordings it names that
 * phrases.tsv does not. RemoveSiteLeftovers deletes what FindSiteLeftovers returns.
 */
#include "SiteLeftovers.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

#include "SiteFolder.h"
#include "SiteRules.h"
#include "platform/Leftovers.h"

namespace {

const std::string kMarker = ".tmp-";

// The names on the lines of a list file (its first fields), at most kMaxSiteListBytes read.
std::set<std::string> listedNames(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text(kMaxSiteListBytes, '\0');
    in.read(&text[0], static_cast<std::streamsize>(text.size()));
    // A file that cannot be opened, or is shorter than the limit, gives only the bytes actually
    // read, possibly none.
    text.resize(static_cast<size_t>(in.gcount()));
    std::set<std::string> names;
    for (const std::string& line : SiteListLines(text))
        names.insert(SplitSiteLine(line)[0]);
    return names;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

std::vector<std::string> FindSiteLeftovers(const std::string& folder) {
    std::vector<std::string> leftovers;
    std::set<std::string> listed;
    bool listRead = false;
    for (const std::string& name : FolderEntryNames(folder)) {
        std::string file;
        const long pid = LeftoverWriter(name, kMarker, file);
        // lstat makes a symbolic link never a leftover, and the files of a writer still running
        // are kept.
        if (pid <= 0 || ProcessRuns(pid) || !isRegularFile(folder + "/" + name))
            continue;
        leftovers.push_back(name);
        // Only a temporary of phrases.tsv names added recordings; phrases.tsv itself is read at
        // most once, however many unfinished lists there are.
        if (file != kSiteListName)
            continue;
        // An unfinished list: the recordings it adds were moved into place just before it.
        if (!listRead)
            listed = listedNames(folder + "/" + kSiteListName);
        listRead = true;
        for (const std::string& added : listedNames(folder + "/" + name)) {
            const std::string recording = added + ".mp3";
            // A name already in phrases.tsv is served and stays; only names SiteNameProblem
            // accepts become a recording's file name.
            if (!listed.count(added) && SiteNameProblem(added).empty() &&
                isRegularFile(folder + "/" + recording))
                leftovers.push_back(recording);
        }
    }
    std::sort(leftovers.begin(), leftovers.end());
    // Two unfinished lists can name the same recording; it is listed once.
    leftovers.erase(std::unique(leftovers.begin(), leftovers.end()), leftovers.end());
    return leftovers;
}

std::vector<std::string> RemoveSiteLeftovers(const std::string& folder) {
    std::vector<std::string> removed;
    // A name whose removal fails is left out of the result.
    for (const std::string& name : FindSiteLeftovers(folder))
        if (std::remove((folder + "/" + name).c_str()) == 0)
            removed.push_back(name);
    return removed;
}
