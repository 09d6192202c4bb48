// Where the program is and where it keeps the learner's data (the day's files, saved
// material, history.tsv), by how it was set up:
//  - portable: the executable's folder is writable and holds a file named "portable" (the
//    build writes one next to the built programs): the data and the outside tools nkf and
//    lame are in the executable's folder;
//  - installed (e.g. in /usr/bin): the data is in $XDG_DATA_HOME/sorvanta/, or
//    ~/.local/share/sorvanta/ when XDG_DATA_HOME is unset, empty or relative; the tools are
//    the distribution's, in /usr/bin.
// Folders end in "/". Not reentrant with SetProgramFolderOverride (GUI thread only).
#pragma once

#include <string>

// The folder of the running executable, from /proc/self/exe; empty when it cannot be read.
std::string ExecutableFolder();

// True when folder (ending in "/") is writable and holds a file named "portable".
bool IsPortableFolder(const std::string& folder);

// "<XDG data home>/sorvanta/"; empty when neither an absolute XDG_DATA_HOME nor HOME is set.
std::string XdgDataFolder();

// The data folder for an executable in executableFolder, by the rule above; nothing is made.
std::string DataFolderFor(const std::string& executableFolder);

// The outside tool name ("nkf", "lame") for an executable in executableFolder.
std::string ToolPathFor(const std::string& executableFolder, const std::string& name);

// The program folder, where the learner's data is written: the override while one is set,
// else DataFolderFor(ExecutableFolder()), created (mode 0700) when missing. Empty when it
// cannot be obtained, created or written to (ProgramFolderTrouble says why).
std::string ProgramFolder();

// Why ProgramFolder() is empty, in one UTF-8 line naming where it tried and why (HOME unset,
// the folder not made or not writable, with the system's reason); empty when it is usable.
std::string ProgramFolderTrouble();

// The outside tool name: in the override while one is set, else
// ToolPathFor(ExecutableFolder(), name).
std::string ToolPath(const std::string& name);

// For tests only: makes ProgramFolder() return folder (which must end in "/") and ToolPath()
// look there; an empty folder removes the override.
void SetProgramFolderOverride(const std::string& folder);
