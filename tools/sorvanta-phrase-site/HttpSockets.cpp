/*
 * Wraps the Linux socket calls the server needs and reduces their results to a SocketOutcome.
 * ListenOn tries each address getaddrinfo returns until one binds and listens, and ConnectionLimit
 * raises the open-file limit and turns it into a connection count. The receive, send and sendfile
 * wrappers retry EINTR and share outcomeOf, so a zero return reads as closed and EAGAIN as later.
 */
#include "HttpSockets.h"

#include <netdb.h>
#include <sys/resource.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr size_t kDescriptorReserve = 64;       // kept for everything else of the process
constexpr size_t kDescriptorsPerConnection = 2; // its socket and the recording it sends

bool wouldBlock() {
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

// count is set on every path, 0 unless bytes moved; a return of 0 (a peer that closed, or sendfile
// at the end of the file) is closed, not later.
SocketOutcome outcomeOf(ssize_t n, size_t& count) {
    count = n > 0 ? static_cast<size_t>(n) : 0;
    if (n > 0)
        return SocketOutcome::done;
    return n < 0 && wouldBlock() ? SocketOutcome::later : SocketOutcome::closed;
}

} // namespace

int ListenOn(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // AI_NUMERICSERV: the service is the port in decimal, so no service name is looked up.
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return -1;
    int listener = -1;
    // Stops at the first address that binds and listens; when none does, the result is -1.
    for (addrinfo* at = found; at && listener < 0; at = at->ai_next) {
        listener = socket(at->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (listener < 0)
            continue;
        // Only SO_REUSEADDR: SO_REUSEPORT would let a second site share the port.
        int yes = 1;
        setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (bind(listener, at->ai_addr, at->ai_addrlen) != 0 || listen(listener, SOMAXCONN) != 0) {
            close(listener);
            listener = -1;
        }
    }
    freeaddrinfo(found);
    return listener;
}

// Turns a port 0 given to ListenOn into the port the kernel picked.
int BoundPort(int sock) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

// Example with wanted 1000: needed is 2064; a soft limit of 1024 under a hard limit of 4096 is
// raised to 2064, leaving 2000 usable and a result of 1000; under a hard limit of 1024, 960 are
// usable and the result is 480.
size_t ConnectionLimit(size_t wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return wanted;
    // Raised within the hard limit first: a connection may hold a socket and a file.
    const rlim_t needed =
        static_cast<rlim_t>(wanted * kDescriptorsPerConnection + kDescriptorReserve);
    if (limit.rlim_cur < needed) {
        limit.rlim_cur =
            limit.rlim_max == RLIM_INFINITY ? needed : std::min(needed, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
        // Read again because setrlimit may fail; the limit in force is what counts.
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    // Limits of 128 or less keep half rather than the reserve: a limit of 100 leaves 50 usable, so
    // 25 connections.
    const size_t usable = limit.rlim_cur > kDescriptorReserve * 2
                              ? static_cast<size_t>(limit.rlim_cur) - kDescriptorReserve
                              : static_cast<size_t>(limit.rlim_cur) / 2;
    return std::min(wanted, usable / kDescriptorsPerConnection);
}

SocketOutcome AcceptConnection(int listener, int& fd) {
    for (;;) {
        fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0)
            return SocketOutcome::done;
        // An interrupted call or a client gone before accept is retried at once, since the queue
        // may still hold others.
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
            return SocketOutcome::outOfDescriptors;
        return wouldBlock() ? SocketOutcome::later : SocketOutcome::closed;
    }
}

SocketOutcome ReceiveSome(int fd, char* buffer, size_t size, size_t& count) {
    ssize_t n = 0;
    do
        n = recv(fd, buffer, size, 0);
    while (n < 0 && errno == EINTR);
    return outcomeOf(n, count);
}

SocketOutcome SendFileSome(int fd, int file, size_t offset, size_t size, size_t& count) {
    // sendfile advances only this local copy of the offset; the caller tracks progress through
    // count.
    off_t at = static_cast<off_t>(offset);
    ssize_t n = 0;
    do
        n = sendfile(fd, file, &at, size);
    while (n < 0 && errno == EINTR);
    return outcomeOf(n, count);
}

SocketOutcome SendSome(int fd, const char* data, size_t size, size_t& count) {
    ssize_t n = 0;
    do
        n = send(fd, data, size, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return outcomeOf(n, count);
}
