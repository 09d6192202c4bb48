// Shift_JIS (CP932) text: the lead-byte rule and conversion to and from UTF-8.
#pragma once

#include <string>

// True for a byte that starts a two-byte Shift_JIS character (0x81-0x9F, 0xE0-0xFC).
bool IsShiftJisLeadByte(unsigned char byte);

// Byte length of the character that starts at text[pos]: 2 for a lead byte followed by
// another byte, else 1.
size_t ShiftJisCharLength(const std::string& text, size_t pos);

// Conversions for the boundary between the Shift_JIS core and Unicode text. A character
// that has no counterpart (or a malformed byte) becomes '?'. Reentrant.
std::string ShiftJisToUtf8(const std::string& sjis);
std::string Utf8ToShiftJis(const std::string& utf8);
