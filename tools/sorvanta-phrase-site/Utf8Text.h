// UTF-8 as the site reads it from a data folder and writes it to a terminal. Reentrant.
#pragma once

#include <cstddef>
#include <string>

// The length of the UTF-8 sequence that starts at text[at], 0 when it is not a valid one
// (overlong forms, surrogates and code points above U+10FFFF are not).
size_t Utf8SequenceLength(const std::string& text, size_t at);

// True when the valid sequence of length bytes at text[at] is a C0 or C1 control character
// or DEL (tabs and line ends among them).
bool IsControlCharacter(const std::string& text, size_t at, size_t length);

// text made safe to print: control characters (escape sequences among them) and bytes that
// are not UTF-8 are written as "\xNN"; everything else is kept.
std::string TerminalText(const std::string& text);
