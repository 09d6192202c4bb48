/*
 * Takes an exclusive flock on a descriptor of the data folder's directory, at once or, for
 * untilFree, by polling for two seconds and then blocking. The SiteFolderLock owns the descriptor,
 * and closing it ends the lock.
 */
#include "SiteLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

constexpr auto kWaitNotice = std::chrono::seconds(2);
constexpr auto kPollPause = std::chrono::milliseconds(10);

bool lockNow(int fd) {
    // Non-blocking; retried only when a signal interrupts it, and any other error, such as the
    // lock being taken, gives false.
    while (flock(fd, LOCK_EX | LOCK_NB) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

} // namespace

std::unique_ptr<SiteFolderLock> SiteFolderLock::Take(const std::string& folder, Wait wait,
                                                     const std::function<void()>& onWaiting,
                                                     std::string& problem) {
    problem.clear();
    // Close-on-exec: a child (the encoder) must not keep the lock after this process ends.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        problem = "データフォルダ " + folder + " を開けません";
        return nullptr;
    }
    bool locked = lockNow(fd);
    if (!locked && wait == Wait::untilFree) {
        // Polled for the first seconds so that a wait that ends soon passes unannounced.
        const auto notice = std::chrono::steady_clock::now() + kWaitNotice;
        while (!locked && std::chrono::steady_clock::now() < notice) {
            std::this_thread::sleep_for(kPollPause);
            locked = lockNow(fd);
        }
        if (!locked && onWaiting)
            onWaiting();
        // Blocking from here; an interrupted call is retried, and any other error ends the wait
        // without the lock.
        while (!locked) {
            locked = flock(fd, LOCK_EX) == 0;
            if (!locked && errno != EINTR)
                break;
        }
    }
    if (!locked) {
        close(fd);
        // tryOnce leaves problem empty, so its caller can skip quietly.
        if (wait != Wait::tryOnce)
            problem = wait == Wait::never
                          ? "データフォルダ " + folder + " には別の書き込みが進んでいます"
                          : "データフォルダ " + folder + " をロックできません";
        return nullptr;
    }
    return std::unique_ptr<SiteFolderLock>(new SiteFolderLock(fd));
}

SiteFolderLock::~SiteFolderLock() {
    // O_CLOEXEC keeps the descriptor out of child processes, so closing it here drops the lock.
    close(m_fd); // ends the lock
}
