#include "core/library/FileStart.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

int ReadFileStart(const std::string& path, size_t maxBytes, std::string& bytes) {
    bytes.clear();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return kFileMissing;
    if (!error && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status))
        return kFileNotRegular;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return (errno == ENOENT || errno == ENOTDIR) ? kFileMissing : kFileUnreadable;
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
