// The lock every writer of a data folder holds while it reads, changes and writes the folder
// (add, check --repair, the cleaning after a killed writer): flock on the folder itself, so
// that nothing is added to the folder and the lock ends with its process, however it ends.
#pragma once

#include <functional>
#include <memory>
#include <string>

class SiteFolderLock {
public:
    enum class Wait {
        untilFree, // blocks; calls onWaiting once when the lock is still taken after 2 s
        never,     // fails at once when another writer holds the lock
        tryOnce,   // as never, without a problem: for a cleaning that can be left for later
    };

    // The lock of folder, or nullptr with problem set (a short Japanese sentence; empty for
    // tryOnce finding the lock taken).
    static std::unique_ptr<SiteFolderLock> Take(const std::string& folder, Wait wait,
                                                const std::function<void()>& onWaiting,
                                                std::string& problem);
    ~SiteFolderLock(); // releases the lock
    SiteFolderLock(const SiteFolderLock&) = delete;
    SiteFolderLock& operator=(const SiteFolderLock&) = delete;

private:
    explicit SiteFolderLock(int fd) : m_fd(fd) {}
    int m_fd;
};
