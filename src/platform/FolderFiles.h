// The files of a folder as the practice library needs them, and whether two paths name
// the same file. POSIX; no windows; reentrant.
#pragma once

#include <string>
#include <vector>

#include "core/library/PracticeLibrary.h"

// The regular files of folder (symbolic links followed) with their modification times, in
// no particular order. Empty, with *readable false, when the folder cannot be read.
std::vector<FolderFile> ListFolderFiles(const std::string& folder, bool* readable = nullptr);

// True when both paths exist and name the same file (device and inode), whatever the
// spelling of the paths.
bool IsSameFile(const std::string& a, const std::string& b);
