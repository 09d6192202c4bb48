// The phrase's base name: taken from the recording's address, and checked before it
// becomes part of a file name. wx-free.
#pragma once

#include <string>

// Longest base name accepted for saving, in bytes (leaves room for ".ScrTrn" within the
// usual 255-byte limit of a file name).
constexpr size_t kMaxPhraseNameBytes = 200;

// The last "/"-separated segment of address without its last 4 characters (".mp3").
// Empty segments between slashes count, a trailing empty one does not; with no segment
// at all the result is empty.
std::string PhraseNameFromAddress(const std::string& address);

// True when name can be used as a file name in the program folder: not empty, not "." or
// "..", no "/", "\\" or control character, at most kMaxPhraseNameBytes bytes.
bool IsSafePhraseName(const std::string& name);
