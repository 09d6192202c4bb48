// The program folder: the folder of the running executable, where the outside tools and
// the day's files live.
#pragma once

#include <string>

// The folder ending in "/", from /proc/self/exe; empty when it cannot be obtained.
// Returns the override instead while one is set.
std::string ProgramFolder();

// For tests only: makes ProgramFolder() return folder (which must end in "/"); an empty
// folder removes the override.
void SetProgramFolderOverride(const std::string& folder);
