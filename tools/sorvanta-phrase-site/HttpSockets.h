// The socket calls of the phrase site's server: the listening socket, the number of
// connections the open-file limit allows, and non-blocking accept, receive and send with
// EINTR retried. Reentrant.
#pragma once

#include <cstddef>
#include <string>

// A non-blocking listening socket on host (a numeric address or a name) and port (0: a free
// one), or -1 when no address of host can be bound.
int ListenOn(const std::string& host, int port);

// The port a socket is bound to, or -1.
int BoundPort(int sock);

// At most wanted, fewer when the open-file limit leaves room for fewer connections (each may
// hold two descriptors, its socket and a file it sends; some are kept for everything else of
// the process). Raises the process's open-file limit towards its hard limit as needed.
size_t ConnectionLimit(size_t wanted);

enum class SocketOutcome {
    done,             // a connection accepted, or bytes received or sent (count > 0)
    later,            // nothing to be had now: wait for the descriptor to be ready
    closed,           // the peer closed, or the call failed for good
    outOfDescriptors, // accept only: the process or system ran out of descriptors or memory
};

// Accepts one connection as a non-blocking socket into fd. A connection aborted before it
// was accepted is passed over.
SocketOutcome AcceptConnection(int listener, int& fd);

// One recv / send of up to size bytes; count is what was moved.
SocketOutcome ReceiveSome(int fd, char* buffer, size_t size, size_t& count);
SocketOutcome SendSome(int fd, const char* data, size_t size, size_t& count);
// One sendfile of up to size bytes of file from offset to the socket fd; the end of the file
// before size bytes (a file cut while sent) is closed.
SocketOutcome SendFileSome(int fd, int file, size_t offset, size_t size, size_t& count);
