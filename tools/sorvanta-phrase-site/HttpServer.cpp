#include "HttpServer.h"

#include <netdb.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kRequestArrival = std::chrono::seconds(5);
constexpr auto kSendStall = std::chrono::seconds(10);
constexpr auto kLinger = std::chrono::seconds(2); // reading what the client still sends
constexpr auto kListenPause = std::chrono::milliseconds(100);
constexpr size_t kMaxRequestHeadBytes = 8192;
constexpr size_t kMaxConnections = 1000;
constexpr size_t kDescriptorReserve = 64; // kept for everything else of the process
constexpr size_t kTricklePieceBytes = 256;
constexpr auto kTricklePause = std::chrono::milliseconds(40);

const char* ReasonPhrase(int status) {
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

// The status line and headers of the answer to reply, for a request with the given Range
// header (may be empty); [first, last) is set to the part of the body sent.
std::string AnswerHead(const HttpReply& reply, const std::string& range, size_t& first,
                       size_t& last) {
    const size_t size = reply.body ? reply.body->size() : 0;
    int status = reply.status;
    std::string extra;
    first = 0;
    last = size;
    size_t rangeFirst = 0, rangeLast = 0;
    const RangeRequest part = status == 200 && !range.empty()
                                  ? ParseByteRange(range, size, rangeFirst, rangeLast)
                                  : RangeRequest::whole;
    if (part == RangeRequest::part) {
        status = 206;
        first = rangeFirst;
        last = rangeLast + 1;
        extra = "Content-Range: bytes " + std::to_string(first) + "-" + std::to_string(rangeLast) +
                "/" + std::to_string(size) + "\r\n";
    } else if (part == RangeRequest::unsatisfiable) {
        status = 416;
        first = last = 0;
        extra = "Content-Range: bytes */" + std::to_string(size) + "\r\n";
    }
    if (status == 405)
        extra += "Allow: GET, HEAD\r\n";
    if (status == 200 || status == 206)
        extra += "Accept-Ranges: bytes\r\n";
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + ReasonPhrase(status) + "\r\n";
    if (!reply.contentType.empty() && status != 416)
        head += "Content-Type: " + reply.contentType + "\r\n";
    return head + "Content-Length: " + std::to_string(last - first) + "\r\n" + extra +
           "Connection: close\r\n\r\n";
}

size_t ConnectionLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kMaxConnections;
    const size_t usable = limit.rlim_cur > kDescriptorReserve * 2
                              ? static_cast<size_t>(limit.rlim_cur) - kDescriptorReserve
                              : static_cast<size_t>(limit.rlim_cur) / 2;
    return std::min(kMaxConnections, usable);
}

// A listening socket on host:port, or -1.
int ListenOn(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return -1;
    int listener = -1;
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

int BoundPort(int sock) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

} // namespace

struct HttpServer::Connection {
    enum class State {
        reading,   // until the request head is in
        sending,   // the answer, as fast as the client takes it
        pausing,   // between two trickled pieces
        holding,   // never answered
        lingering, // answered and shut for writing; reading until the client closes
    };
    int fd = -1;
    State state = State::reading;
    std::string input;
    std::string head; // the answer's status line and headers
    std::shared_ptr<const std::string> body;
    size_t bodyBegin = 0, bodyEnd = 0; // the part of body sent
    size_t sent = 0;                   // of head and that part
    bool trickle = false;
    Clock::time_point deadline;
};

HttpReply HttpErrorReply(int status) {
    HttpReply reply;
    reply.status = status;
    reply.contentType = "text/plain; charset=UTF-8";
    reply.body = std::make_shared<const std::string>(std::string(ReasonPhrase(status)) + "\n");
    return reply;
}

HttpServer::HttpServer(Handler handler) : m_handler(std::move(handler)) {}

HttpServer::~HttpServer() {
    Stop();
}

bool HttpServer::Start(const std::string& host, int port) {
    if (m_listener >= 0)
        return false;
    m_listener = ListenOn(host, port);
    if (m_listener < 0)
        return false;
    m_port = BoundPort(m_listener);
    m_maxConnections = ConnectionLimit();
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event wake{};
    wake.events = EPOLLIN;
    wake.data.fd = m_wake;
    epoll_event listener{};
    listener.events = EPOLLIN;
    listener.data.fd = m_listener;
    if (m_port <= 0 || m_epoll < 0 || m_wake < 0 ||
        epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &wake) != 0 ||
        epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_listener, &listener) != 0) {
        Stop();
        return false;
    }
    m_listening = true;
    m_thread = std::thread(&HttpServer::Loop, this);
    return true;
}

void HttpServer::Stop() {
    m_stopping = true;
    if (m_thread.joinable()) {
        // Adding 1 to a fresh eventfd's counter cannot fail.
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(m_wake, &one, sizeof one);
        m_thread.join();
    }
    for (int* fd : {&m_listener, &m_epoll, &m_wake}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
}

void HttpServer::Loop() {
    std::vector<epoll_event> events(64);
    while (!m_stopping) {
        const int count =
            epoll_wait(m_epoll, events.data(), static_cast<int>(events.size()), TimeoutMs());
        for (int i = 0; i < count && !m_stopping; ++i) {
            const int fd = events[i].data.fd;
            if (fd == m_listener)
                Accept();
            else if (fd != m_wake)
                OnReady(fd, events[i].events);
        }
        ExpireDeadlines();
    }
    for (auto& entry : m_connections)
        close(entry.first);
    m_connections.clear();
}

int HttpServer::TimeoutMs() const {
    Clock::time_point next = Clock::time_point::max();
    if (!m_listening && m_listenAgain > Clock::now())
        next = m_listenAgain;
    for (const auto& entry : m_connections)
        if (entry.second->state != Connection::State::holding)
            next = std::min(next, entry.second->deadline);
    if (next == Clock::time_point::max())
        return -1;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(wait, 0, 60000));
}

void HttpServer::Accept() {
    while (m_connections.size() < m_maxConnections) {
        const int fd = accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                m_listenAgain = Clock::now() + kListenPause;
            break;
        }
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->deadline = Clock::now() + kRequestArrival;
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = fd;
        if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event) != 0) {
            close(fd);
            continue;
        }
        m_connections[fd] = std::move(connection);
    }
    UpdateListening();
}

void HttpServer::UpdateListening() {
    const bool wanted = m_connections.size() < m_maxConnections && Clock::now() >= m_listenAgain;
    if (wanted == m_listening)
        return;
    epoll_event event{};
    event.events = wanted ? static_cast<unsigned>(EPOLLIN) : 0u;
    event.data.fd = m_listener;
    epoll_ctl(m_epoll, EPOLL_CTL_MOD, m_listener, &event);
    m_listening = wanted;
}

void HttpServer::OnReady(int fd, unsigned events) {
    const auto found = m_connections.find(fd);
    if (found == m_connections.end())
        return;
    Connection& connection = *found->second;
    switch (connection.state) {
    case Connection::State::reading:
        ReadRequest(connection);
        break;
    case Connection::State::sending:
        Send(connection);
        break;
    case Connection::State::lingering:
        Drain(connection);
        break;
    case Connection::State::pausing:
    case Connection::State::holding:
        if (events & (EPOLLHUP | EPOLLERR))
            Close(connection);
        break;
    }
}

void HttpServer::ReadRequest(Connection& connection) {
    char buffer[4096];
    size_t headLength = 0;
    while (headLength == 0 && connection.input.size() <= kMaxRequestHeadBytes) {
        const ssize_t n = recv(connection.fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return; // the rest has not arrived yet
        if (n <= 0) {
            Close(connection); // closed or failed before a whole request
            return;
        }
        connection.input.append(buffer, static_cast<size_t>(n));
        headLength = RequestHeadLength(connection.input);
    }
    HttpRequestHead request;
    if (headLength == 0 || headLength > kMaxRequestHeadBytes)
        Answer(connection, HttpErrorReply(431), nullptr);
    else if (!ParseRequestHead(connection.input.substr(0, headLength), request))
        Answer(connection, HttpErrorReply(400), nullptr);
    else if (request.method != "GET" && request.method != "HEAD")
        Answer(connection, HttpErrorReply(405), nullptr);
    else
        Answer(connection, m_handler(request), &request);
}

void HttpServer::Answer(Connection& connection, const HttpReply& reply,
                        const HttpRequestHead* request) {
    if (reply.pace == HttpReply::Pace::never) {
        connection.state = Connection::State::holding;
        Watch(connection, 0);
        return;
    }
    size_t first = 0, last = 0;
    connection.head = AnswerHead(reply, request ? request->Header("range") : "", first, last);
    connection.body = reply.body;
    connection.bodyBegin = first;
    connection.bodyEnd = request && request->method == "HEAD" ? first : last;
    connection.trickle = reply.pace == HttpReply::Pace::trickle;
    connection.state = Connection::State::sending;
    connection.deadline = Clock::now() + kSendStall;
    Watch(connection, EPOLLOUT);
    Send(connection);
}

void HttpServer::Send(Connection& connection) {
    const size_t total = connection.head.size() + connection.bodyEnd - connection.bodyBegin;
    while (connection.sent < total) {
        const char* data = nullptr;
        size_t length = 0;
        if (connection.sent < connection.head.size()) {
            data = connection.head.data() + connection.sent;
            length = connection.head.size() - connection.sent;
        } else {
            const size_t at = connection.bodyBegin + connection.sent - connection.head.size();
            data = connection.body->data() + at;
            length = connection.bodyEnd - at;
            if (connection.trickle)
                length = std::min(length, kTricklePieceBytes);
        }
        const ssize_t n = send(connection.fd, data, length, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return; // the client has not taken the last part yet
        if (n <= 0) {
            Close(connection);
            return;
        }
        connection.sent += static_cast<size_t>(n);
        connection.deadline = Clock::now() + kSendStall;
        if (connection.trickle && connection.sent >= connection.head.size() &&
            connection.sent < total) {
            connection.state = Connection::State::pausing;
            connection.deadline = Clock::now() + kTricklePause;
            Watch(connection, 0);
            return;
        }
    }
    Linger(connection);
}

void HttpServer::Linger(Connection& connection) {
    // Closing with unread input would reset the connection and could cost the client the end
    // of the answer; so the input is read until the client closes, for a short while.
    shutdown(connection.fd, SHUT_WR);
    connection.state = Connection::State::lingering;
    connection.deadline = Clock::now() + kLinger;
    Watch(connection, EPOLLIN);
    Drain(connection);
}

void HttpServer::Drain(Connection& connection) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = recv(connection.fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n <= 0) {
            Close(connection);
            return;
        }
    }
}

void HttpServer::ExpireDeadlines() {
    const Clock::time_point now = Clock::now();
    std::vector<int> due;
    for (const auto& entry : m_connections)
        if (entry.second->state != Connection::State::holding && entry.second->deadline <= now)
            due.push_back(entry.first);
    for (const int fd : due) {
        Connection& connection = *m_connections.at(fd);
        if (connection.state == Connection::State::pausing) {
            connection.state = Connection::State::sending;
            connection.deadline = now + kSendStall;
            Watch(connection, EPOLLOUT);
            Send(connection);
        } else {
            Close(connection); // a request too slow to arrive, a stalled client, a lingerer
        }
    }
    UpdateListening();
}

void HttpServer::Watch(const Connection& connection, unsigned events) {
    epoll_event event{};
    event.events = events;
    event.data.fd = connection.fd;
    epoll_ctl(m_epoll, EPOLL_CTL_MOD, connection.fd, &event);
}

void HttpServer::Close(Connection& connection) {
    const int fd = connection.fd;
    close(fd); // also leaves the epoll set
    m_connections.erase(fd);
    UpdateListening();
}
