#include "core/phrase/PhrasePage.h"

namespace {

const std::string kScriptOpen = "<span lang=\"en\">";
const std::string kScriptClose = "</span>";
const std::string kTranslationOpen = "class=\"translation\">";
const std::string kTranslationClose = "</p>";
const std::string kAudioEnd = ".mp3";

// The part of line that starts at start and ends at endMarkerPos + extra; a negative
// length runs to the end of the line.
std::string Cut(const std::string& line, size_t start, size_t endMarkerPos, size_t extra) {
    const long long length = static_cast<long long>(endMarkerPos) + static_cast<long long>(extra) -
                             static_cast<long long>(start);
    if (length < 0)
        return line.substr(start);
    return line.substr(start, static_cast<size_t>(length));
}

// Finds the text after open (up to the first close of the line) when both occur.
std::string Between(const std::string& line, const std::string& open, const std::string& close) {
    const size_t openPos = line.find(open);
    const size_t closePos = line.find(close);
    if (openPos == std::string::npos || closePos == std::string::npos)
        return std::string();
    return Cut(line, openPos + open.size(), closePos, 0);
}

void Record(PhrasePage& page, PagePart part, std::string& slot, const std::string& value) {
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
    if (page.audioAddress.empty()) {
        const size_t prefixPos = audioPrefix.empty() ? std::string::npos : piece.find(audioPrefix);
        const size_t endPos = piece.find(kAudioEnd);
        if (prefixPos != std::string::npos && endPos != std::string::npos)
            Record(page, PagePart::audio, page.audioAddress,
                   Cut(piece, prefixPos, endPos, kAudioEnd.size()));
    }
    if (page.script.empty())
        Record(page, PagePart::script, page.script, Between(piece, kScriptOpen, kScriptClose));
    if (page.translation.empty())
        Record(page, PagePart::translation, page.translation,
               Between(piece, kTranslationOpen, kTranslationClose));
}

void ScanPhrasePage(std::FILE* file, const std::string& audioPrefix, PhrasePage& page) {
    page = PhrasePage();
    std::string piece;
    while (ReadPagePiece(file, piece))
        FindPartsInPiece(piece, audioPrefix, page);
}

int ReadPhrasePage(const std::string& path, const std::string& audioPrefix, PhrasePage& page) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return kPageCannotOpen;
    ScanPhrasePage(file, audioPrefix, page);
    std::fclose(file);
    return kPageRead;
}
