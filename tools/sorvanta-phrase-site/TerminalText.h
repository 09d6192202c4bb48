// Text as the site writes it to a terminal, and the control characters it keeps out of its
// data folder's texts. UTF-8 sequences as the program reads them (core/text/Utf8Text.h).
// Reentrant.
#pragma once

#include <cstddef>
#include <string>

#include "core/text/Utf8Text.h"

// True when the valid sequence of length bytes at text[at] is a C0 or C1 control character
// or DEL (tabs and line ends among them).
bool IsControlCharacter(const std::string& text, size_t at, size_t length);

// text made safe to print: control characters (escape sequences among them) and bytes that
// are not UTF-8 are written as "\xNN"; everything else is kept.
std::string TerminalText(const std::string& text);
