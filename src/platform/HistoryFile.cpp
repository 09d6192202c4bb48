#include "platform/HistoryFile.h"

#include <fcntl.h>
#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool endsWithLineEnd(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_size == 0)
        return true;
    char last = '\n';
    return pread(fd, &last, 1, info.st_size - 1) != 1 || last == '\n';
}
} // namespace

int AppendHistoryLine(const std::string& path, const std::string& line) {
    // Without blocking, and only a regular file: a FIFO in the history's place must neither
    // hang the program nor swallow the line.
    const int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return kHistoryCannotOpen;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return kHistoryCannotOpen;
    }
    // Another writer's line may be half copied into the file while its size is read: the
    // lock keeps the look at the last byte and the write together (released by close).
    flock(fd, LOCK_EX);
    const off_t sizeBefore = lseek(fd, 0, SEEK_END);
    const std::string text = endsWithLineEnd(fd) ? line : "\n" + line;
    ssize_t written;
    do
        written = write(fd, text.data(), text.size());
    while (written < 0 && errno == EINTR);
    const bool whole = written == static_cast<ssize_t>(text.size());
    // A full disk takes part of the line: cut it off again, still under the lock.
    if (!whole && written > 0 && sizeBefore >= 0 && ftruncate(fd, sizeBefore) != 0)
        written = -1; // the fragment stays: nothing more can be done about it here

    const bool closed = close(fd) == 0;
    return (whole && closed) ? kHistoryAppended : kHistoryWriteFailed;
}
