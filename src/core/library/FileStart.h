// The first bytes of a file, read without trusting its size: enough to tell what a file is
// or to take the first lines of a small text. Only a regular file is opened: a FIFO would
// block the open until a writer came, a device could be read forever. wx-free; reentrant.
#pragma once

#include <string>

enum FileReadStatus {
    kFileRead = 0,
    kFileMissing = 1,    // no file at path (or a path through something that is no folder)
    kFileUnreadable = 2, // there, but it cannot be opened or read (a folder, no permission)
    kFileNotRegular = 3, // a FIFO, socket or device: not opened
};

// Reads at most maxBytes from the start of path into bytes (fewer when the file is shorter).
int ReadFileStart(const std::string& path, size_t maxBytes, std::string& bytes);
