#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const char* bytes, size_t size) {
    size_t written = 0;
    while (written < size) {
        const ssize_t n = write(fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// Copies the whole of the open file in to out; false on a read or write error.
bool copyAll(int in, int out) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!writeAll(out, buffer.data(), static_cast<size_t>(n)))
            return false;
    }
}

// Opens the temporary for writing and lets fill write it; its path, or empty
// (and nothing left) on failure.
template <typename Fill> std::string fillTemporaryBeside(const std::string& path, Fill fill) {
    const std::string temporary = MakeTemporaryBeside(path);
    if (temporary.empty())
        return "";
    const int fd = open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool written = fd >= 0 && fill(fd);
    if (fd >= 0 && close(fd) != 0)
        written = false;
    if (!written) {
        std::remove(temporary.c_str());
        return "";
    }
    return temporary;
}

} // namespace

std::string MakeTemporaryBeside(const std::string& path) {
    const std::string pattern = path + ".tmp-" + std::to_string(getpid()) + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return "";
    // mkstemp makes the file private; the new file keeps the old one's permissions.
    struct stat old {};
    fchmod(fd, stat(path.c_str(), &old) == 0 ? old.st_mode & 07777 : 0644);
    close(fd);
    return name.data();
}

std::string WriteTemporaryBeside(const std::string& path, const std::string& bytes) {
    return fillTemporaryBeside(path,
                               [&](int fd) { return writeAll(fd, bytes.data(), bytes.size()); });
}

std::string CopyToTemporaryBeside(const std::string& from, const std::string& path) {
    // Without blocking: a FIFO in the source's place must not hang the program.
    const int in = open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return "";
    struct stat info {};
    std::string temporary;
    if (fstat(in, &info) == 0 && S_ISREG(info.st_mode))
        temporary = fillTemporaryBeside(path, [&](int fd) { return copyAll(in, fd); });
    close(in);
    return temporary;
}

bool ReplaceFileAtomically(const std::string& from, const std::string& path) {
    // The file may have been written by someone else (an encoder): its bytes reach the disk
    // before its name does.
    const int file = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = file >= 0 && fsync(file) == 0;
    if (file >= 0)
        close(file);
    if (!synced || std::rename(from.c_str(), path.c_str()) != 0) {
        std::remove(from.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    const int folder = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
    const std::string temporary = WriteTemporaryBeside(path, bytes);
    return !temporary.empty() && ReplaceFileAtomically(temporary, path);
}

bool CopyFileAtomically(const std::string& from, const std::string& path) {
    const std::string temporary = CopyToTemporaryBeside(from, path);
    return !temporary.empty() && ReplaceFileAtomically(temporary, path);
}

bool CanBeReplaced(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        return errno == ENOENT;
    return S_ISREG(status.st_mode);
}
