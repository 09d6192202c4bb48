// Writing files so that each is either the old one or the whole new one, even on a full disk
// or after a crash: a temporary file in the same folder (named after the target and the
// writer's process id), written whole and flushed to disk, then renamed over the target.
// POSIX; reentrant.
#pragma once

#include <string>

// Writes bytes to path; false (and the old file untouched, no temporary left) on failure.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

// Copies the regular file from to path the same way; false (old file untouched, no temporary
// left) when from is not a regular file, cannot be read, or the copy cannot be written whole.
bool CopyFileAtomically(const std::string& from, const std::string& path);

// The first half of a write that must go together with others: a temporary beside path holding
// bytes (or a copy of the regular file from). Its path, or empty on failure
// (nothing left behind). Finish with ReplaceFileAtomically (which flushes it), or remove it.
std::string WriteTemporaryBeside(const std::string& path, const std::string& bytes);
std::string CopyToTemporaryBeside(const std::string& from, const std::string& path);

// Renames the finished file from over path and flushes the folder; false on failure (from is
// removed then).
bool ReplaceFileAtomically(const std::string& from, const std::string& path);

// Nothing is at path, or a regular file a rename may replace (a folder in its place may not).
// For writes that go together: checked for all before the first rename.
bool CanBeReplaced(const std::string& path);

// A new empty file next to path, named "<path>.tmp-<pid>-XXXXXX", for a later
// ReplaceFileAtomically; its path, or empty on failure.
std::string MakeTemporaryBeside(const std::string& path);
