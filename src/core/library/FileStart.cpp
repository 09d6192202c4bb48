#include "core/library/FileStart.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

int RegularFileStatus(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return kFileMissing;
    if (error)
        return kFileUnreadable;
    if (std::filesystem::is_directory(status))
        return kFileUnreadable;
    return std::filesystem::is_regular_file(status) ? kFileRead : kFileNotRegular;
}

namespace {

// Opens path for reading if it is a regular file (a folder opens, and fails at the first read).
int openForReading(const std::string& path, std::FILE*& file) {
    file = nullptr;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return kFileMissing;
    if (!error && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status))
        return kFileNotRegular;
    file = std::fopen(path.c_str(), "rb");
    if (!file)
        return (errno == ENOENT || errno == ENOTDIR) ? kFileMissing : kFileUnreadable;
    return kFileRead;
}

// Reads at most maxBytes from the file's position on and closes it.
int readAndClose(std::FILE* file, size_t maxBytes, std::string& bytes) {
    // In pieces: maxBytes may be far more than the file holds.
    char piece[16384];
    while (bytes.size() < maxBytes) {
        const size_t wanted = std::min(sizeof piece, maxBytes - bytes.size());
        const size_t got = std::fread(piece, 1, wanted, file);
        bytes.append(piece, got);
        if (got < wanted)
            break;
    }
    // A folder opens, and fails at the first read.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        bytes.clear();
        return kFileUnreadable;
    }
    return kFileRead;
}

} // namespace

int ReadFileStart(const std::string& path, size_t maxBytes, std::string& bytes) {
    bytes.clear();
    std::FILE* file = nullptr;
    const int opened = openForReading(path, file);
    return opened == kFileRead ? readAndClose(file, maxBytes, bytes) : opened;
}

int ReadFileEnd(const std::string& path, size_t maxBytes, std::string& bytes,
                std::uint64_t& fileBytes) {
    bytes.clear();
    fileBytes = 0;
    std::FILE* file = nullptr;
    const int opened = openForReading(path, file);
    if (opened != kFileRead)
        return opened;
    const long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    const long start = size > long(maxBytes) ? size - long(maxBytes) : 0;
    if (size < 0 || std::fseek(file, start, SEEK_SET) != 0) {
        std::fclose(file);
        return kFileUnreadable; // a folder has no end to seek to
    }
    fileBytes = std::uint64_t(size);
    return readAndClose(file, maxBytes, bytes);
}
