/*
 * A blocking loopback HTTP client for load tests. Each GET connects with send and receive
 * timeouts, sends a whole request with "Connection: close" and reads until the server closes. It
 * parses the status and Content-Length from the head and counts body bytes to judge whether the
 * answer was complete. Memory figures come from /proc/self/status, and the peak is reset through
 * /proc/self/clear_refs, both on Linux.
 */
#include "SiteLoadClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

int ConnectTo(int port, int timeoutSeconds) {
    const int sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sock < 0)
        return -1;
    timeval timeout{};
    // Gives recv and send a limit, so a silent server ends in an error instead of an endless
    // block.
    timeout.tv_sec = timeoutSeconds;
    setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(sock, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(sock);
        return -1;
    }
    return sock;
}

bool SendAll(int sock, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE.
        const ssize_t n = send(sock, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// The value of Content-Length in head, or -1.
long long ContentLength(const std::string& head) {
    // The leading CRLF matches the name only at the start of a header line; head keeps the CRLF
    // after its last header, and the value is read from the original at the same offset.
    const char* const name = "\r\ncontent-length:";
    std::string lower = head;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t at = lower.find(name);
    if (at == std::string::npos)
        return -1;
    return std::atoll(head.c_str() + at + std::strlen(name));
}

long StatusField(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0)
            return std::atol(line.c_str() + length);
    return -1;
}

} // namespace

LoadAnswer GetFromSite(int port, const std::string& path, int timeoutSeconds) {
    LoadAnswer answer;
    const int sock = ConnectTo(port, timeoutSeconds);
    if (sock < 0)
        return answer;
    const std::string request =
        "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    if (!SendAll(sock, request)) {
        close(sock);
        return answer;
    }
    std::string head;
    char buffer[16384];
    for (;;) {
        const ssize_t n = recv(sock, buffer, sizeof buffer, 0);
        if (n <= 0) {
            close(sock);
            if (n < 0)
                return answer; // timed out or reset: incomplete
            // A return of 0 is the server's orderly close, after which the answer is judged.
            break;
        }
        if (answer.status == 0) {
            head.append(buffer, static_cast<size_t>(n));
            const size_t end = head.find("\r\n\r\n");
            if (end == std::string::npos)
                continue;
            answer.status = std::atoi(head.c_str() + 9); // after "HTTP/1.1 "
            // Bytes after the blank line in the same chunk are already body, e.g. a 300-byte chunk
            // with the blank line at 200 gives 300 - 200 - 4 = 96.
            answer.bodyBytes = static_cast<long long>(head.size() - end - 4);
            // Keeps the head through the last header's CRLF so ContentLength can match that header
            // too.
            head.resize(end + 2);
        } else {
            answer.bodyBytes += n;
        }
    }
    // A missing Content-Length gives -1, which never equals a byte count, so such answers count as
    // incomplete.
    answer.complete = answer.status == 200 && answer.bodyBytes == ContentLength(head);
    return answer;
}

StalledConnection::StalledConnection(int port) {
    m_socket = ConnectTo(port, 5);
    // No blank line ends this head, so the server is left waiting for the rest of it.
    const std::string half = "GET /english/daily/index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (m_socket >= 0 && !SendAll(m_socket, half)) {
        close(m_socket);
        m_socket = -1;
    }
}

StalledConnection::~StalledConnection() {
    if (m_socket >= 0)
        close(m_socket);
}

long ResidentKilobytes() {
    return StatusField("VmRSS:");
}

long PeakResidentKilobytes() {
    return StatusField("VmHWM:");
}

void ResetPeakMemory() {
    // Writing 5 to clear_refs resets the peak that VmHWM reports.
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
