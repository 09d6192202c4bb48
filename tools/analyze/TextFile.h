// Whole text files of the batch tool: the script it is given, the results it writes.
#pragma once

#include <string>

// Writes text to path (replacing it); false when it cannot be written completely.
bool WriteTextFile(const std::string& path, const std::string& text);

// The first line of a UTF-8 script file (a byte order mark skipped); false when the file
// cannot be read or is not UTF-8 text.
bool ReadScriptLine(const std::string& path, std::string& line);
