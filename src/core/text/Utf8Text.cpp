/*
 * Checks and builds UTF-8 one character at a time. The helpers work on the lead byte and the byte
 * after it, and Utf8SequenceLength joins them into the length of one whole character, or 0.
 * IsUtf8Text and WithReplacementCharacters walk a string with it and step over a whole character
 * on success. On failure the first stops, while the second writes U+FFFD and moves on one byte, so
 * each bad byte gets its own replacement. AppendUtf8 goes the other way and encodes one code
 * point.
 */
#include "core/text/Utf8Text.h"

namespace {

// Continuation bytes 0x80..0xBF, and C0, C1 and F5..FF, give 0: no character may start with them.
size_t utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Rules out overlong forms, UTF-16 surrogates and code points past U+10FFFF.
bool isShortestForm(unsigned char lead, unsigned char second) {
    return !((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
             (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F));
}

} // namespace

size_t Utf8SequenceLength(const std::string& bytes, size_t pos) {
    const unsigned char lead = static_cast<unsigned char>(bytes[pos]);
    const size_t length = utf8SequenceLength(lead);
    // Stops a sequence cut off by the end of bytes, e.g. "\xE3\x81" at the end. pos itself must be
    // below bytes.size().
    if (length == 0 || pos + length > bytes.size())
        return 0;
    for (size_t i = 1; i < length; ++i)
        if (!isContinuation(static_cast<unsigned char>(bytes[pos + i])))
            return 0;
    // The shortest-form limits depend only on the lead byte and the one after it.
    if (length > 1 && !isShortestForm(lead, static_cast<unsigned char>(bytes[pos + 1])))
        return 0;
    return length;
}

bool IsUtf8Text(const std::string& bytes) {
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t length = Utf8SequenceLength(bytes, pos);
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

std::string WithReplacementCharacters(const std::string& bytes) {
    std::string text;
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t length = Utf8SequenceLength(bytes, pos);
        if (length == 0) {
            text += "\xEF\xBF\xBD";
            // Moving on by a single byte resyncs on the next possible lead: "A\xE3\x81" gives "A"
            // and then two U+FFFD.
            ++pos;
            continue;
        }
        text.append(bytes, pos, length);
        pos += length;
    }
    return text;
}

void AppendUtf8(unsigned long code, std::string& out) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // E.g. U+00E9: 0xE9 >> 6 = 3 gives 0xC3, and 0xE9 & 0x3F = 0x29 gives 0xA9.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}
