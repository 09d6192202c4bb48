/*
 * Keeps one working folder per process, made lazily by a function-local static and removed by its
 * destructor at normal exit. DecodedCopies draws names from it and tracks which copy is loaded.
 */
#include "platform/WorkingFolder.h"

#include <cstdio>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {
class Folder {
public:
    ~Folder() { Remove(); }
    // A folder removed meanwhile (by a cleaner of /tmp) is made anew.
    const std::string& Path() {
        struct stat info {};
        // Checked on every call, so a folder deleted between calls is made again under a new
        // random name.
        if (m_path.empty() || stat(m_path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            Make();
        return m_path;
    }

private:
    void Make() {
        const char* tmp = getenv("TMPDIR");
        std::string name = tmp && *tmp ? tmp : "/tmp";
        if (name.back() != '/')
            name += '/';
        // Named by the process, so that a killed run's folder can be told and removed
        // (Leftovers.h).
        name += "sorvanta-work-" + std::to_string(getpid()) + "-XXXXXX";
        // mkdtemp replaces the trailing XXXXXX in place; on failure the path stays empty, and the
        // next Path() tries again.
        m_path = mkdtemp(&name[0]) ? name + "/" : std::string();
    }
    void Remove() {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }

    std::string m_path;
};
} // namespace

std::string WorkingFolder() {
    static Folder folder;
    return folder.Path();
}

std::string DecodedCopies::NewPath() {
    const std::string folder = WorkingFolder();
    return folder.empty() ? folder : folder + "opened-" + std::to_string(++m_count) + ".wav";
}

std::string DecodedCopies::Replace(const std::string& path) {
    // Passing the loaded path again returns empty, so the loaded copy is not handed back for
    // removal.
    std::string replaced = m_current != path ? m_current : std::string();
    m_current = path;
    return replaced;
}

void DecodedCopies::Remove(const std::string& replaced) {
    if (!replaced.empty())
        std::remove(replaced.c_str());
}
