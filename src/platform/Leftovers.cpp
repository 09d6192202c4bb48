/*
 * Removes what writer processes that no longer run left behind, recognising each by its name: a
 * marker or prefix, a decimal pid and a six-character random tail. A process counts as running
 * when a signal 0 reaches it or is refused with EPERM. Temporaries are removed only after
 * FinishFilePairs has had the folder, and working folders only when they are this user's own
 * directories.
 */
#include "platform/Leftovers.h"

#include <dirent.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/FilePair.h"

namespace {

constexpr size_t kRandomPart = 6; // mkstemp's and mkdtemp's XXXXXX
const char* const kMarkers[] = {".tmp-", ".pair-"};
const std::string kWorkPrefix = "sorvanta-work-";

// "<pid>-XXXXXX" from pos to the end of name: the pid, else 0.
long pidAndRandomPart(const std::string& name, size_t pos) {
    // The name must hold at least one digit, a dash and the random part after pos. Example:
    // "a.tmp-42-abcdef" with pos 6 passes the check at index 8, and digits is "42".
    if (name.size() < pos + 2 + kRandomPart || name[name.size() - kRandomPart - 1] != '-')
        return 0;
    const std::string digits = name.substr(pos, name.size() - kRandomPart - 1 - pos);
    // At most nine digits, so the value always fits a long. "0" gives 0, the same as no pid.
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::strtol(digits.c_str(), nullptr, 10);
}

std::string withSlash(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

} // namespace

std::vector<std::string> FolderEntryNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    for (const dirent* entry = dir ? readdir(dir) : nullptr; entry; entry = readdir(dir))
        names.push_back(entry->d_name);
    if (dir)
        closedir(dir);
    return names;
}

long LeftoverWriter(const std::string& name, const std::string& marker, std::string& file) {
    const size_t at = name.rfind(marker);
    // A marker at index 0 leaves no file name before it, so the name is not taken as a temporary.
    if (at == std::string::npos || at == 0)
        return 0;
    const long pid = pidAndRandomPart(name, at + marker.size());
    if (pid > 0)
        file = name.substr(0, at);
    return pid;
}

bool ProcessRuns(long pid) {
    // EPERM means the process exists but belongs to another user, so its files stay.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::vector<std::string> RemoveStaleTemporaries(const std::string& folder) {
    const std::string prefix = withSlash(folder);
    FinishFilePairs(prefix);
    std::vector<std::string> removed;
    for (const std::string& name : FolderEntryNames(prefix)) {
        for (const char* marker : kMarkers) {
            std::string file;
            const long pid = LeftoverWriter(name, marker, file);
            struct stat info {};
            // lstat does not follow links, so a link carrying a temporary's name is skipped.
            if (pid <= 0 || ProcessRuns(pid) || lstat((prefix + name).c_str(), &info) != 0 ||
                !S_ISREG(info.st_mode))
                continue;
            if (std::remove((prefix + name).c_str()) == 0)
                removed.push_back(name);
            // Once a name has matched and its removal was tried, the other marker is not checked.
            break;
        }
    }
    return removed;
}

void RemoveRunLeftovers(const std::string& dataFolder) {
    if (!dataFolder.empty())
        RemoveStaleTemporaries(dataFolder);
    RemoveStaleWorkingFolders();
}

std::vector<std::string> RemoveStaleWorkingFolders(const std::string& tmpFolder) {
    const char* tmp = getenv("TMPDIR");
    const std::string folder =
        withSlash(!tmpFolder.empty() ? tmpFolder : (tmp && *tmp ? tmp : "/tmp"));
    std::vector<std::string> removed;
    for (const std::string& name : FolderEntryNames(folder)) {
        if (name.compare(0, kWorkPrefix.size(), kWorkPrefix) != 0)
            continue;
        const long pid = pidAndRandomPart(name, kWorkPrefix.size());
        struct stat info {};
        if (pid <= 0 || ProcessRuns(pid) || lstat((folder + name).c_str(), &info) != 0 ||
            !S_ISDIR(info.st_mode) || info.st_uid != getuid())
            continue;
        std::error_code error;
        std::filesystem::remove_all(folder + name, error);
        if (!error)
            removed.push_back(folder + name);
    }
    return removed;
}
