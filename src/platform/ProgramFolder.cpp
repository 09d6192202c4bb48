#include "platform/ProgramFolder.h"

#include <unistd.h>

#include <climits>

namespace {
std::string& override() {
    static std::string folder;
    return folder;
}
} // namespace

std::string ProgramFolder() {
    if (!override().empty())
        return override();
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof path))
        return std::string(); // failed or possibly cut short
    const std::string exe(path, static_cast<size_t>(length));
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

void SetProgramFolderOverride(const std::string& folder) {
    override() = folder;
}
