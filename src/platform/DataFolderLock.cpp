/*
 * Takes a folder's lock by opening the history file (kHistoryFileName) in that folder and holding
 * an exclusive flock on it for the object's lifetime. m_fd stays -1 when the open fails, when the
 * file is not regular, or when flock fails for any reason other than an interrupt.
 */
#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/library/ScoreHistory.h"

DataFolderLock::DataFolderLock(const std::string& pathInFolder) {
    const size_t slash = pathInFolder.rfind('/');
    // Keeps the trailing slash, so "data/x.tsv" gives "data/", and a bare name gives "", which
    // opens the history in the current folder.
    const std::string folder =
        slash == std::string::npos ? std::string() : pathInFolder.substr(0, slash + 1);
    // The same open as the history's appends: without blocking, a regular file only.
    const int fd = open((folder + kHistoryFileName).c_str(),
                        O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    struct stat info {};
    int locked = -1;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        do
            locked = flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
    }
    if (locked != 0) {
        close(fd);
        return;
    }
    m_fd = fd;
}

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0)
        close(m_fd); // releases the lock
}
