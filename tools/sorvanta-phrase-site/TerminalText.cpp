/*
 * Marks control characters and escapes them, along with bytes that are not UTF-8, for printing,
 * using Utf8SequenceLength to step through the text.
 */
#include "TerminalText.h"

#include <cstdio>

bool IsControlCharacter(const std::string& text, size_t at, size_t length) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (length == 1)
        return lead < 0x20 || lead == 0x7F;
    // The two-byte sequences C2 80 to C2 9F encode U+0080 to U+009F, the C1 controls.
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
