// A folder on a file system of its own that is full: a small tmpfs mounted on a temporary
// folder (needs root, which the test machines have) and filled with one filler file up to
// the last page. Files written into it before Fill() behave as on any disk; after it, a
// write that needs another page fails with ENOSPC, as on a full disk.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class FullFolder {
public:
    FullFolder() {
        char name[] = "/tmp/sorvanta full XXXXXX";
        if (!mkdtemp(name))
            return;
        m_mountPoint = name;
        if (mount("tmpfs", name, "tmpfs", 0, "size=1m,mode=0755") == 0)
            m_path = m_mountPoint + "/";
    }
    ~FullFolder() {
        if (!m_path.empty())
            umount2(m_mountPoint.c_str(), MNT_DETACH);
        std::error_code ignored;
        std::filesystem::remove_all(m_mountPoint, ignored);
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    // Empty when the file system could not be mounted (not root).
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + name; }
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(File(name), std::ios::binary) << bytes;
        return File(name);
    }

    // Takes every free page; afterwards only the slack of partly used pages is left.
    void Fill() const {
        const int fd = open(File(".filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return;
        const std::vector<char> page(4096, 'f');
        while (write(fd, page.data(), page.size()) > 0) {
        }
        // The last partial page may still hold a few bytes.
        while (write(fd, page.data(), 1) > 0) {
        }
        close(fd);
    }

private:
    std::string m_mountPoint;
    std::string m_path;
};

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Names in the folder other than the filler: what a failed write may have left behind.
inline std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != ".filler")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}
