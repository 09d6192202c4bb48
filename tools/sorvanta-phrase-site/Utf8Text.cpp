/*
 * Decodes UTF-8 one sequence at a time: Utf8SequenceLength validates the sequence at a position
 * and gives its length, IsControlCharacter classifies a valid one, and TerminalText walks a string
 * with both, copying printable sequences and escaping the rest as \xNN.
 */
#include "Utf8Text.h"

#include <cstdio>

// at must be below text.size(), since text[at] is read before any check.
size_t Utf8SequenceLength(const std::string& text, size_t at) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    unsigned codePoint = 0;
    if (lead < 0x80)
        return 1;
    // Leads C0 and C1 are left out because they could only encode overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of text counts as invalid.
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Least code point for each length: E0 80 80 decodes to 0, below 0x800, so it is overlong; ED
    // A0 80 gives the surrogate 0xD800.
    const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

bool IsControlCharacter(const std::string& text, size_t at, size_t length) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (length == 1)
        return lead < 0x20 || lead == 0x7F;
    return length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
}

std::string TerminalText(const std::string& text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8SequenceLength(text, at);
        if (length > 0 && !IsControlCharacter(text, at, length)) {
            out.append(text, at, length);
            at += length;
            continue;
        }
        // A control character is escaped byte by byte, as is a byte that starts no sequence.
        const size_t bytes = length > 0 ? length : 1;
        for (size_t i = 0; i < bytes; ++i) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X",
                          static_cast<unsigned char>(text[at + i]));
            out += escaped;
        }
        at += bytes;
    }
    return out;
}
