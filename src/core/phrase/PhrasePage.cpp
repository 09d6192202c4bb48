#include "core/phrase/PhrasePage.h"

#include <algorithm>

#include "core/library/FileStart.h"

namespace {

const std::string kScriptOpen = "<span lang=\"en\">";
const std::string kScriptClose = "</span>";
const std::string kTranslationOpen = "class=\"translation\">";
const std::string kTranslationClose = "</p>";
const std::string kAudioEnd = ".mp3";
// An address ends before a quote, an angle bracket or a blank; a field before the next tag.
const char kAddressStops[] = "\"'<> \t\r\n";
const char kBlanks[] = " \t\r\n";

std::string trimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

// The text after open up to the next '<' (or the line end), blanks trimmed; found only on
// a line that holds both open and close.
std::string fieldAfter(const std::string& line, const std::string& open, const std::string& close) {
    const size_t openPos = line.find(open);
    if (openPos == std::string::npos || line.find(close) == std::string::npos)
        return std::string();
    const size_t start = openPos + open.size();
    const size_t end = std::min(line.find('<', start), line.size());
    return trimBlanks(line.substr(start, end - start));
}

// From the prefix up to the first stop character (or the line end), on a line that also
// holds ".mp3".
std::string audioAddress(const std::string& line, const std::string& prefix) {
    if (prefix.empty())
        return std::string();
    const size_t start = line.find(prefix);
    if (start == std::string::npos || line.find(kAudioEnd) == std::string::npos)
        return std::string();
    const size_t end =
        std::min(line.find_first_of(kAddressStops, start + prefix.size()), line.size());
    return line.substr(start, end - start);
}

void record(PhrasePage& page, PagePart part, std::string& slot, const std::string& value) {
    if (value.empty())
        return; // stays open for later lines
    slot = value;
    page.findings.emplace_back(part, value);
}

} // namespace

bool ReadPagePiece(std::FILE* file, std::string& piece) {
    piece.clear();
    while (piece.size() < kPagePieceBytes) {
        int c = std::getc(file);
        if (c == EOF)
            break;
        if (c == '\r') {
            const int next = std::getc(file);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                std::ungetc(next, file);
        }
        piece += static_cast<char>(c);
        if (c == '\n')
            break;
    }
    return !piece.empty();
}

void FindPartsInPiece(const std::string& piece, const std::string& audioPrefix, PhrasePage& page) {
    if (page.audioAddress.empty())
        record(page, PagePart::audio, page.audioAddress, audioAddress(piece, audioPrefix));
    if (page.script.empty())
        record(page, PagePart::script, page.script, fieldAfter(piece, kScriptOpen, kScriptClose));
    if (page.translation.empty())
        record(page, PagePart::translation, page.translation,
               fieldAfter(piece, kTranslationOpen, kTranslationClose));
}

void ScanPhrasePage(std::FILE* file, const std::string& audioPrefix, PhrasePage& page) {
    page = PhrasePage();
    std::string piece;
    while (ReadPagePiece(file, piece))
        FindPartsInPiece(piece, audioPrefix, page);
}

int ReadPhrasePage(const std::string& path, const std::string& audioPrefix, PhrasePage& page) {
    if (RegularFileStatus(path) != kFileRead)
        return kPageCannotOpen; // a FIFO would block the open, a device be read forever
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return kPageCannotOpen;
    ScanPhrasePage(file, audioPrefix, page);
    std::fclose(file);
    return kPageRead;
}
