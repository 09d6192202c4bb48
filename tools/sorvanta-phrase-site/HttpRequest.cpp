/*
 * Parses the parts of an HTTP request that the phrase site needs. RequestHeadLength finds where
 * the head ends in the bytes received so far. ParseRequestHead splits that head into the request
 * line and headers, with names lowercased and values trimmed, and Header looks them up by
 * lowercased name. DecodeRequestPath turns the target into a percent-decoded path without its
 * query. ParseByteRange reads a single Range header against the body's size.
 */
#include "HttpRequest.h"

#include <cctype>

#include "core/text/TextLines.h"

namespace {

// Only spaces and tabs are trimmed, so " a b\t" gives "a b" and an all-blank value gives "".
std::string trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return "";
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Returns -1 for any other character, which lets the caller reject a malformed escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Reads the decimal number text[at...] (at least one digit) into value.
bool readNumber(const std::string& text, size_t& at, size_t& value) {
    const size_t start = at;
    value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        // Stops before value * 10 + 9 could wrap, so a number too large fails instead of giving a
        // wrong value.
        if (value > (static_cast<size_t>(-1) - 9) / 10)
            return false;
        value = value * 10 + static_cast<size_t>(text[at++] - '0');
    }
    // at is left on the first non-digit for the caller to continue there; with no digits it is
    // unchanged and the result is false.
    return at > start;
}

} // namespace

std::string HttpRequestHead::Header(const std::string& lowerName) const {
    // The first header with the name wins; an absent header gives "", the same as an empty value.
    for (const auto& [name, value] : headers)
        if (name == lowerName)
            return value;
    return "";
}

size_t RequestHeadLength(const std::string& bytes) {
    // The head ends at a blank line, "\n\n" or "\n\r\n"; for example, "GET / HTTP/1.1\r\n\r\n"
    // finds "\n" at 15 followed by "\r\n" and returns 18, and 0 means the end has not arrived yet.
    for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
        if (at + 1 < bytes.size() && bytes[at + 1] == '\n')
            return at + 2;
        if (at + 2 < bytes.size() && bytes[at + 1] == '\r' && bytes[at + 2] == '\n')
            return at + 3;
    }
    return 0;
}

bool ParseRequestHead(const std::string& head, HttpRequestHead& request) {
    const std::vector<std::string> lines = SplitLines(head);
    if (lines.empty())
        return false;
    const std::string& first = lines[0];
    const size_t space1 = first.find(' ');
    const size_t space2 = first.find(' ', space1 + 1);
    // The request line must have exactly two spaces; any other count rejects the head.
    if (space1 == std::string::npos || space2 == std::string::npos ||
        first.find(' ', space2 + 1) != std::string::npos)
        return false;
    request.method = first.substr(0, space1);
    request.target = first.substr(space1 + 1, space2 - space1 - 1);
    request.version = first.substr(space2 + 1);
    // Only HTTP/1.0 and HTTP/1.1 are accepted.
    if (request.method.empty() || request.target.empty() ||
        (request.version != "HTTP/1.0" && request.version != "HTTP/1.1"))
        return false;
    request.headers.clear();
    // Headers stop at the first empty line, and a line without a colon, or with an empty name,
    // rejects the whole head.
    for (size_t i = 1; i < lines.size() && !lines[i].empty(); ++i) {
        const size_t colon = lines[i].find(':');
        if (colon == std::string::npos || colon == 0)
            return false;
        request.headers.emplace_back(lower(lines[i].substr(0, colon)),
                                     trimmed(lines[i].substr(colon + 1)));
    }
    return true;
}

bool DecodeRequestPath(const std::string& target, std::string& path) {
    if (target.empty() || target[0] != '/')
        return false;
    // The query is cut off before decoding, so an encoded "%3F" stays in the path as '?'.
    const std::string raw = target.substr(0, target.find('?'));
    path.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%') {
            path += raw[i];
            continue;
        }
        // Both hex digits must exist, so a trailing "%4" fails.
        const int high = i + 2 < raw.size() ? hexValue(raw[i + 1]) : -1;
        const int low = i + 2 < raw.size() ? hexValue(raw[i + 2]) : -1;
        // "%00" is refused, so a decoded path never holds a NUL byte.
        if (high < 0 || low < 0 || (high == 0 && low == 0))
            return false;
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

RangeRequest ParseByteRange(const std::string& value, size_t size, size_t& first, size_t& last) {
    const std::string prefix = "bytes=";
    // A multi-range value or a unit other than bytes is treated as if no Range header were sent.
    if (value.compare(0, prefix.size(), prefix) != 0 || value.find(',') != std::string::npos)
        return RangeRequest::whole; // not a single byte range: ignored, the whole body
    size_t at = prefix.size();
    size_t start = 0, end = 0;
    const bool hasStart = readNumber(value, at, start);
    if (at >= value.size() || value[at++] != '-')
        return RangeRequest::whole;
    const bool hasEnd = readNumber(value, at, end);
    if (at != value.size() || (!hasStart && !hasEnd))
        return RangeRequest::whole;
    if (!hasStart) { // the last end bytes
        if (end == 0 || size == 0)
            return RangeRequest::unsatisfiable;
        // A suffix range counts from the end: "bytes=-500" of a 1000-byte body gives 500 to 999,
        // and a suffix longer than the body gives the whole body from 0.
        first = end >= size ? 0 : size - end;
        last = size - 1;
        return RangeRequest::part;
    }
    // A range that ends before it starts is ignored, so the whole body is sent.
    if (hasEnd && end < start)
        return RangeRequest::whole; // not a valid range: ignored
    if (start >= size)
        return RangeRequest::unsatisfiable;
    first = start;
    // An end past the body is clipped to its last byte: of 1000 bytes, "bytes=100-5000" and
    // "bytes=100-" both give 100 to 999.
    last = hasEnd && end < size ? end : size - 1;
    return RangeRequest::part;
}
