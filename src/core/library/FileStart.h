// The first bytes of a file, read without trusting its size: enough to tell what a file is
// or to take the first lines of a small text. Only a regular file is opened: a FIFO would
// block the open until a writer came, a device could be read forever. wx-free; reentrant.
#pragma once

#include <cstdint>
#include <string>

enum FileReadStatus {
    kFileRead = 0,
    kFileMissing = 1,    // no file at path (or a path through something that is no folder)
    kFileUnreadable = 2, // there, but it cannot be opened or read (a folder, no permission)
    kFileNotRegular = 3, // a FIFO, socket or device: not opened
};

// Whether path may be opened by a reader that reads it through: kFileRead for a regular file
// (after links), kFileMissing, kFileUnreadable for a folder, kFileNotRegular for the rest.
// For readers that stream a file themselves (the WAV readers, the dictionary).
int RegularFileStatus(const std::string& path);

// Reads at most maxBytes from the start of path into bytes (fewer when the file is shorter).
int ReadFileStart(const std::string& path, size_t maxBytes, std::string& bytes);

// Reads at most the last maxBytes of path into bytes, for files that are only ever appended to
// (their newest part is at the end); fileBytes gets the file's whole size as it was read.
int ReadFileEnd(const std::string& path, size_t maxBytes, std::string& bytes,
                std::uint64_t& fileBytes);
