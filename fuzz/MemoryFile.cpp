/*
 * Copies the input bytes into a memory file and names it by its /proc/self/fd path, which stays
 * openable until the destructor closes the descriptor.
 */
#include "MemoryFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include "FuzzCheck.h"

MemoryFile::MemoryFile(const std::uint8_t* data, size_t size) {
    m_fd = memfd_create("fuzz-input", MFD_CLOEXEC);
    FUZZ_CHECK(m_fd >= 0);
    size_t written = 0;
    // A write can take fewer bytes than asked, so it repeats until all are in; an empty input
    // writes nothing and leaves an empty file.
    while (written < size) {
        const ssize_t n = write(m_fd, data + written, size - written);
        FUZZ_CHECK(n > 0);
        written += static_cast<size_t>(n);
    }
    m_path = "/proc/self/fd/" + std::to_string(m_fd);
}

MemoryFile::~MemoryFile() {
    close(m_fd);
}
