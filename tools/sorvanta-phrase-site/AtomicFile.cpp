/*
 * Replaces a file so that it holds either its old content or the whole new content.
 * WriteFileAtomically makes a uniquely named temporary beside the target and writes every byte to
 * it. ReplaceFileAtomically then fsyncs that temporary, renames it over the target and fsyncs the
 * containing folder. Every failure path removes the temporary before returning false.
 * MakeTemporaryBeside and ReplaceFileAtomically also serve a caller that fills the temporary
 * itself.
 */
#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// For example, "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".", so the folder synced
// is the one holding the renamed entry.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than asked, so the loop resumes after them; 0 or -1 ends it
        // as a failure.
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

std::string MakeTemporaryBeside(const std::string& path) {
    std::vector<char> name(path.begin(), path.end());
    // The writer's process id tells a leftover of a killed writer from a file being written.
    const std::string pattern = ".tmp-" + std::to_string(getpid()) + "-XXXXXX";
    name.insert(name.end(), pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemp replaces the six X's in place, hence the writable, NUL-terminated buffer.
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return "";
    // mkstemp makes the file private; the new file keeps the old one's permissions.
    struct stat old {};
    // A target that does not exist yet gives the new file mode 0644; only the permission bits of
    // an existing one are copied.
    fchmod(fd, stat(path.c_str(), &old) == 0 ? old.st_mode & 07777 : 0644);
    close(fd);
    return name.data();
}

bool ReplaceFileAtomically(const std::string& from, const std::string& path) {
    const int file = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    // The data reaches the disk before the rename, so a crash cannot leave the target name on a
    // file whose bytes were never flushed.
    const bool synced = file >= 0 && fsync(file) == 0;
    if (file >= 0)
        close(file);
    if (!synced || std::rename(from.c_str(), path.c_str()) != 0) {
        std::remove(from.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
    const std::string temporary = MakeTemporaryBeside(path);
    if (temporary.empty())
        return false;
    // The temporary was just created empty, so O_TRUNC changes nothing here.
    const int fd = open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool written = fd >= 0 && WriteAll(fd, bytes);
    if (fd >= 0 && close(fd) != 0)
        written = false;
    if (!written) {
        std::remove(temporary.c_str());
        return false;
    }
    return ReplaceFileAtomically(temporary, path);
}
