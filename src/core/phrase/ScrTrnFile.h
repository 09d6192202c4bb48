// The script-and-translation file (".ScrTrn"): three Shift_JIS text lines with CR LF line
// ends: the script, the translation, and "0". wx-free; no logging.
#pragma once

#include <string>

// The file's bytes; every "\n" inside the texts becomes CR LF as well (text-mode output).
std::string ScrTrnText(const std::string& script, const std::string& translation);

enum ScrTrnStatus { kScrTrnWritten = 0, kScrTrnCannotOpen = 1, kScrTrnWriteFailed = 2 };

// Writes the file at path, replacing an existing one. On kScrTrnWriteFailed the partial
// file has been removed again.
int WriteScrTrnFile(const std::string& path, const std::string& script,
                    const std::string& translation);
