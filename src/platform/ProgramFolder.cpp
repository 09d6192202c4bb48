/*
 * Chooses the data folder and the tool paths from where the executable is. A writable executable
 * folder holding a regular file "portable" serves both; otherwise the data goes to the XDG data
 * folder and the tools are taken from /usr/bin. ProgramFolder makes the folder on every call, and
 * ProgramFolderTrouble repeats the same attempt only to get its message. A test override, kept in
 * a function-local static, takes the place of both while it is not empty.
 */
#include "platform/ProgramFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {
std::string& programFolderOverride() {
    static std::string folder;
    return folder;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// Makes every missing folder of path with mode 0700, as the XDG base directory rules ask, and
// checks that the last one can be written to; error is errno of what failed.
bool makeFolders(const std::string& path, int& error) {
    // The scan starts at index 1 so that a leading '/' yields no empty part, and each prefix up to
    // a slash is made. Because the folder ends in "/", "/h/u/.local/share/x/" makes "/h", "/h/u",
    // "/h/u/.local", "/h/u/.local/share" and "/h/u/.local/share/x".
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        // EEXIST is accepted even when the existing entry is not a folder; the checks after the
        // loop report that case for the last part.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = errno;
            return false;
        }
    }
    struct stat info {};
    // Creating files inside a folder needs both write and search permission on it.
    if (stat(path.c_str(), &info) != 0 || access(path.c_str(), W_OK | X_OK) != 0)
        error = errno;
    else if (!S_ISDIR(info.st_mode))
        error = ENOTDIR;
    else
        return true;
    return false;
}

// The data folder for the running executable, made; empty with the reason in trouble (UTF-8).
std::string makeProgramFolder(std::string& trouble) {
    const std::string executable = ExecutableFolder();
    if (executable.empty()) {
        trouble = "実行ファイルの場所が分からないため、データを保存するフォルダがありません。";
        return std::string();
    }
    const std::string folder = DataFolderFor(executable);
    if (folder.empty()) {
        trouble = "HOME も XDG_DATA_HOME も設定されていないため、データを保存するフォルダが"
                  "ありません。";
        return std::string();
    }
    int error = 0;
    // A folder equal to the executable's is the portable case: it exists and already passed the
    // write check in IsPortableFolder, so nothing is made.
    if (folder == executable || makeFolders(folder, error))
        return folder;
    trouble = "データを保存するフォルダ " + folder + " を作れませんでした（" +
              std::strerror(error) + "）。";
    return std::string();
}

} // namespace

std::string ExecutableFolder() {
    char path[PATH_MAX];
    // readlink writes no terminating null. A length that fills the buffer may have been cut short,
    // so it is refused.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof path))
        return std::string(); // failed or possibly cut short
    const std::string exe(path, static_cast<size_t>(length));
    const size_t slash = exe.rfind('/');
    // The trailing slash is kept, as every folder here ends in "/".
    return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

bool IsPortableFolder(const std::string& folder) {
    struct stat info {};
    // stat follows links, so a link to a regular file named "portable" also selects the portable
    // case.
    return !folder.empty() && access(folder.c_str(), W_OK) == 0 &&
           stat((folder + "portable").c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string XdgDataFolder() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the rules say.
    std::string base = environment("XDG_DATA_HOME");
    if (base.empty() || base[0] != '/') {
        const std::string home = environment("HOME");
        if (home.empty())
            return std::string();
        base = withSlash(home) + ".local/share";
    }
    return withSlash(base) + "sorvanta/";
}

std::string DataFolderFor(const std::string& executableFolder) {
    return IsPortableFolder(executableFolder) ? executableFolder : XdgDataFolder();
}

std::string ToolPathFor(const std::string& executableFolder, const std::string& name) {
    return (IsPortableFolder(executableFolder) ? executableFolder : std::string("/usr/bin/")) +
           name;
}

std::string ProgramFolder() {
    if (!programFolderOverride().empty())
        return programFolderOverride();
    std::string trouble;
    return makeProgramFolder(trouble);
}

std::string ProgramFolderTrouble() {
    std::string trouble;
    // With an override there is nothing to report. Otherwise the whole attempt, mkdir calls
    // included, runs once more.
    if (programFolderOverride().empty())
        makeProgramFolder(trouble);
    return trouble;
}

std::string ToolPath(const std::string& name) {
    if (!programFolderOverride().empty())
        return programFolderOverride() + name;
    return ToolPathFor(ExecutableFolder(), name);
}

void SetProgramFolderOverride(const std::string& folder) {
    programFolderOverride() = folder;
}
