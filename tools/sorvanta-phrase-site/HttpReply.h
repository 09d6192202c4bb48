// The phrase site's HTTP answers: what a handler replies and the status line and headers the
// server sends for it (reason phrases, byte ranges, "Connection: close"). Reentrant.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

// An open file whose first size bytes are a reply's body; closed with the last reply that
// sends it.
struct HttpFile {
    HttpFile(int fd, size_t size) : fd(fd), size(size) {}
    ~HttpFile();
    HttpFile(const HttpFile&) = delete;
    HttpFile& operator=(const HttpFile&) = delete;
    const int fd;
    const size_t size;
};

struct HttpReply {
    enum class Pace {
        atOnce,
        trickle, // the body in 256-byte pieces, 40 ms apart (tests)
        never,   // no answer; the connection is held until Stop (tests)
    };
    int status = 200;
    std::string contentType;
    std::shared_ptr<const std::string> body; // shared, not copied, while it is sent; may be null
    std::shared_ptr<const HttpFile> file;    // the body when body is null: sent from the file
    Pace pace = Pace::atOnce;
};

// A short plain-text answer with the status's reason phrase, e.g. 404 "Not Found".
HttpReply HttpErrorReply(int status);

// The size of reply's body, in memory or in its file.
size_t HttpBodySize(const HttpReply& reply);

// The head of the answer to a reply and the part of its body that follows the head.
struct HttpReplyHead {
    std::string text;     // status line and headers, through the empty line
    size_t bodyBegin = 0; // [bodyBegin, bodyEnd) of reply.body is sent
    size_t bodyEnd = 0;
};

// The head for reply to a request whose Range header is range ("" when there is none): a
// satisfiable single range of a 200 reply makes it 206 with that part, an unsatisfiable one
// 416 with no body; 405 names the methods allowed.
HttpReplyHead MakeReplyHead(const HttpReply& reply, const std::string& range);
