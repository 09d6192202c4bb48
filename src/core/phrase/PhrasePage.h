// Reading the day's phrase page: the recording's address, the script and the translation,
// found by plain-ASCII markers on the page's lines. wx-free; no logging.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Longest piece of a line handled at once: a longer line arrives in several pieces, each
// handled as a line of its own.
constexpr size_t kPagePieceBytes = 999;

enum class PagePart { audio, script, translation };

struct PhrasePage {
    // From the audio URL prefix to the first quote, '<', '>' or blank; empty when none was
    // found.
    std::string audioAddress;
    // From the marker to the next '<' or the line end, blanks trimmed; bytes as on the page
    // (entities not decoded).
    std::string script;
    std::string translation;
    // Each part in the order it was found, for the "... found." lines.
    std::vector<std::pair<PagePart, std::string>> findings;
};

enum PageReadStatus { kPageRead = 0, kPageCannotOpen = 1 };

// Reads the page file at path (bytes, e.g. Shift_JIS after conversion) line by line and
// fills page; audioPrefix is the absolute URL every recording address starts with.
// Returns kPageRead or kPageCannotOpen. Reentrant.
int ReadPhrasePage(const std::string& path, const std::string& audioPrefix, PhrasePage& page);

// The same on an open file, read from its current position.
void ScanPhrasePage(std::FILE* file, const std::string& audioPrefix, PhrasePage& page);

// Reads the next piece: up to and including a line end, at most kPagePieceBytes bytes.
// A CR LF pair is read as one "\n" (text mode). False at the end of the file.
bool ReadPagePiece(std::FILE* file, std::string& piece);

// Looks for the parts still empty in one piece, in the order audio, script, translation.
void FindPartsInPiece(const std::string& piece, const std::string& audioPrefix, PhrasePage& page);
