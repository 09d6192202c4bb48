// Reading an HTTP/1.x request head as the phrase site's server receives it: the head's end,
// the request line and headers, the percent-decoded path and a single byte range.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct HttpRequestHead {
    std::string method;  // as sent, e.g. "GET"
    std::string target;  // as sent, e.g. "/english/daily/index.html"
    std::string version; // "HTTP/1.0" or "HTTP/1.1"
    std::vector<std::pair<std::string, std::string>> headers; // names in lower case

    // The value of the first header called lowerName (spaces around it cut), or "".
    std::string Header(const std::string& lowerName) const;
};

// The length of the head at the start of bytes, through its empty line ("\r\n\r\n" or
// "\n\n"); 0 while that line has not arrived.
size_t RequestHeadLength(const std::string& bytes);

// Reads a complete head. False when it is not an HTTP/1.0 or HTTP/1.1 request head.
bool ParseRequestHead(const std::string& head, HttpRequestHead& request);

// The target's path percent-decoded, without its query. False when the target is not a
// path starting with "/", has a malformed escape, or decodes to a NUL byte.
bool DecodeRequestPath(const std::string& target, std::string& path);

// A Range header's single "bytes=" range over a body of size bytes.
enum class RangeRequest { whole, part, unsatisfiable };
RangeRequest ParseByteRange(const std::string& value, size_t size, size_t& first, size_t& last);
