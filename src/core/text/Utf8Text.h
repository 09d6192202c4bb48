// UTF-8 as this program accepts it: shortest forms only, no surrogates, nothing past
// U+10FFFF. Names and scripts are checked with it; bytes that are not UTF-8 (a file name
// from an archive made in Shift_JIS or Latin-1) are shown with replacement characters.
// wx-free; reentrant.
#pragma once

#include <cstddef>
#include <string>

// The length of the whole UTF-8 character that starts at bytes[pos], 0 when none starts there.
size_t Utf8SequenceLength(const std::string& bytes, size_t pos);

bool IsUtf8Text(const std::string& bytes);

// bytes with each byte that does not belong to a whole UTF-8 character replaced by U+FFFD.
std::string WithReplacementCharacters(const std::string& bytes);

// Appends the UTF-8 form of code point code to out; U+FFFD in place of 0, a surrogate or a
// value past U+10FFFF.
void AppendUtf8(unsigned long code, std::string& out);
