// What a killed or crashed run of the program left: temporaries beside the data folder's files
// ("<file>.tmp-<pid>-XXXXXX", AtomicFile.h; "<file>.pair-<pid>-XXXXXX", FilePair.h) and
// working folders under $TMPDIR ("sorvanta-work-<pid>-XXXXXX", WorkingFolder.h), each named
// by the process id of its writer. Only those of a process that no longer runs are leftovers:
// a running writer's files (another window, the phrase site) are never touched, and a process
// of another user counts as running. POSIX; reentrant; call at start, before anything is saved.
#pragma once

#include <string>
#include <vector>

// The writer's process id of a name "<file><marker><pid>-XXXXXX" (marker ".tmp-" or
// ".pair-"), with <file> in file; 0 when name has not that form.
long LeftoverWriter(const std::string& name, const std::string& marker, std::string& file);

// True while the process pid runs (also when it is another user's).
bool ProcessRuns(long pid);

// Finishes the sentence and phrase saves a killed run left between its renames (FilePair.h),
// then removes the regular temporary files of processes that no longer run in folder. The
// names of the removed files.
std::vector<std::string> RemoveStaleTemporaries(const std::string& folder);
// Every name in folder, "." and ".." included; empty when it cannot be read.
std::vector<std::string> FolderEntryNames(const std::string& folder);

// Removes the working folders of processes that no longer run under tmpFolder ($TMPDIR or
// /tmp when empty); only folders of this user, never through a link. The paths removed.
std::vector<std::string> RemoveStaleWorkingFolders(const std::string& tmpFolder = "");

// Both, at the program's start: the temporaries of dataFolder (none when it is empty) and the
// working folders under $TMPDIR.
void RemoveRunLeftovers(const std::string& dataFolder);
