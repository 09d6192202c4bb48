/*
 * Derives the base name under which a phrase is saved, and checks it before it is used as a file
 * name.
 */
#include "core/phrase/PhraseName.h"

#include <vector>

std::string PhraseNameFromAddress(const std::string& address) {
    // An address shorter than 4 bytes leaves nothing. "a/b/c.mp3" gives rest "a/b/c" and the name
    // "c", while "a/b/.mp3" gives "a/b/", whose empty last segment is dropped, leaving "b".
    const std::string rest = address.size() >= 4 ? address.substr(0, address.size() - 4) : "";
    std::vector<std::string> segments;
    size_t start = 0;
    for (;;) {
        const size_t slash = rest.find('/', start);
        if (slash == std::string::npos) {
            segments.push_back(rest.substr(start));
            break;
        }
        segments.push_back(rest.substr(start, slash - start));
        start = slash + 1;
    }
    if (segments.back().empty())
        segments.pop_back();
    return segments.empty() ? std::string() : segments.back();
}

bool IsSafePhraseName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxPhraseNameBytes)
        return false;
    for (const char c : name) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so multi-byte names are accepted.
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\')
            return false;
    }
    return true;
}
