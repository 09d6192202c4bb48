/*
 * Builds HTTP/1.1 answer heads. MakeReplyHead takes a handler's reply and the request's Range
 * header and applies a byte range only to 200 replies. It then produces the status line, the
 * headers and the slice of the body to send. HttpErrorReply gives plain-text bodies made of the
 * reason phrase. A body is either a shared string or an open file, and HttpBodySize reads
 * whichever is set.
 */
#include "HttpReply.h"

#include <unistd.h>

#include "HttpRequest.h"

namespace {

// Any status not listed gets the phrase "Error", both in the status line and in error bodies.
const char* reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 416:
        return "Range Not Satisfiable";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Error";
    }
}

} // namespace

HttpFile::~HttpFile() {
    close(fd);
}

size_t HttpBodySize(const HttpReply& reply) {
    // A reply with both set is sized by its string body; one with neither has size 0.
    return reply.body ? reply.body->size() : reply.file ? reply.file->size : 0;
}

HttpReply HttpErrorReply(int status) {
    HttpReply reply;
    reply.status = status;
    reply.contentType = "text/plain; charset=UTF-8";
    reply.body = std::make_shared<const std::string>(std::string(reasonPhrase(status)) + "\n");
    return reply;
}

HttpReplyHead MakeReplyHead(const HttpReply& reply, const std::string& range) {
    const size_t size = HttpBodySize(reply);
    int status = reply.status;
    std::string extra;
    HttpReplyHead head;
    head.bodyEnd = size;
    size_t rangeFirst = 0, rangeLast = 0;
    // Ranges are honoured only on 200 replies, so an error answer is never cut into parts.
    const RangeRequest part = status == 200 && !range.empty()
                                  ? ParseByteRange(range, size, rangeFirst, rangeLast)
                                  : RangeRequest::whole;
    if (part == RangeRequest::part) {
        status = 206;
        head.bodyBegin = rangeFirst;
        // rangeLast is inclusive, so bodyEnd is one past it; for example, "bytes=0-99" of a
        // 1000-byte body sends [0, 100) with Content-Length 100 and "Content-Range: bytes
        // 0-99/1000".
        head.bodyEnd = rangeLast + 1;
        extra = "Content-Range: bytes " + std::to_string(rangeFirst) + "-" +
                std::to_string(rangeLast) + "/" + std::to_string(size) + "\r\n";
    } else if (part == RangeRequest::unsatisfiable) {
        status = 416;
        // A 416 answer sends no body, so Content-Length becomes 0 and no Content-Type is written.
        head.bodyEnd = 0;
        extra = "Content-Range: bytes */" + std::to_string(size) + "\r\n";
    }
    if (status == 405)
        extra += "Allow: GET, HEAD\r\n";
    if (status == 200 || status == 206)
        extra += "Accept-Ranges: bytes\r\n";
    head.text = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n";
    if (!reply.contentType.empty() && status != 416)
        head.text += "Content-Type: " + reply.contentType + "\r\n";
    head.text += "Content-Length: " + std::to_string(head.bodyEnd - head.bodyBegin) + "\r\n" +
                 extra + "Connection: close\r\n\r\n";
    return head;
}
