// The fuzz input as a file with a path, for readers that open files by name. The bytes live
// in an anonymous memory file (memfd) that is opened again through /proc/self/fd: no disk,
// and a fresh file offset for every open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class MemoryFile {
public:
    // Aborts when the memory file cannot be made: the target would test nothing.
    MemoryFile(const std::uint8_t* data, size_t size);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    const std::string& path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};
