/*
 * Builds the state file's path from the environment and creates its parent folder; MakeStateFolder
 * takes the path StateFilePath built.
 */
#include "platform/StateFile.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
// An unset variable and one set to the empty string both give "", so callers treat them alike.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}
} // namespace

std::string StateFilePath() {
    std::string folder = environment("XDG_CONFIG_HOME");
    if (folder.empty()) {
        const std::string home = environment("HOME");
        if (home.empty())
            return std::string();
        folder = home + "/.config";
    }
    return folder + "/sorvanta/sorvanta.conf";
}

bool MakeStateFolder(const std::string& path, std::string& error) {
    std::error_code code;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::filesystem::create_directories(folder, code);
    if (code || !std::filesystem::is_directory(folder)) {
        error = code ? code.message() : folder.string();
        return false;
    }
    return true;
}
