// Writing a file so that it is either the old one or the whole new one, even after a crash:
// a temporary file in the same folder, flushed to disk, then renamed over the target.
#pragma once

#include <string>

// Writes bytes to path; false (and the old file untouched, no temporary left) on failure.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

// Renames the finished file from over path and flushes the folder; false on failure.
bool ReplaceFileAtomically(const std::string& from, const std::string& path);

// A new empty file next to path, named "<path>.tmp-<pid>-XXXXXX" (pid: this process's id), for
// a later ReplaceFileAtomically; its path, or empty on failure.
std::string MakeTemporaryBeside(const std::string& path);
