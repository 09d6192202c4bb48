// The phrase site's event loop: one thread, every connection in one epoll set, each
// connection a small state machine (reading, sending, pausing, holding, lingering).
#include "HttpServer.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "HttpSockets.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counted from the accept only and never pushed back by later reads, so a request head that
// trickles in byte by byte is still cut off 5 s after the connection began.
constexpr auto kRequestArrival = std::chrono::seconds(5);
// Pushed back after every successful send, so a large answer may take any time as long as each
// piece goes out within 10 s of the last.
constexpr auto kSendStall = std::chrono::seconds(10);
constexpr auto kLinger = std::chrono::seconds(2); // reading what the client still sends
// How long the listener stays unwatched after accept ran out of descriptors, so that a listener
// that stays ready while its queue cannot be emptied does not make the loop spin.
constexpr auto kListenPause = std::chrono::milliseconds(100);
// Reading stops once the input grows past this, and a head longer than this is answered 431.
constexpr size_t kMaxRequestHeadBytes = 8192;
// Passed to ConnectionLimit, which may lower it to what the open-file limit allows.
constexpr size_t kMaxConnections = 1000;
// With trickle the body goes out in pieces of at most 256 bytes, with a 40 ms pause after the head
// and after each piece but the last, so at most 6400 bytes a second: a 64 KB body takes 256 pieces
// and at least 10.24 s.
constexpr size_t kTricklePieceBytes = 256;
constexpr auto kTricklePause = std::chrono::milliseconds(40);

} // namespace

// Owned by m_connections and found by its descriptor. The meaning of deadline follows the state:
// the head's arrival while reading, the next progress while sending, the pause's end while
// pausing, the end of lingering; a holding connection has none.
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
    // Everything received so far, which may run past the head; only the prefix up to the head's
    // length is parsed.
    std::string input;
    std::string head; // the answer's status line and headers
    std::shared_ptr<const std::string> body;
    std::shared_ptr<const HttpFile> file; // the body when body is null
    // For HEAD, bodyEnd equals bodyBegin, so no body byte goes out.
    size_t bodyBegin = 0, bodyEnd = 0;    // the part of body sent
    // Counts the head's bytes first, then the body part's: with a head of 200 bytes, sent 210
    // means ten body bytes are out.
    size_t sent = 0;                      // of head and that part
    bool trickle = false;
    Clock::time_point deadline;
};

HttpServer::HttpServer(Handler handler) : m_handler(std::move(handler)) {}

// Stop joins the thread, so the loop no longer runs when the members it uses go away.
HttpServer::~HttpServer() {
    Stop();
}

// False when already started, since the listener is then open. Any failure after the bind goes
// through Stop, which closes whichever of the listener, epoll set and eventfd were opened.
bool HttpServer::Start(const std::string& host, int port) {
    if (m_listener >= 0)
        return false;
    m_listener = ListenOn(host, port);
    if (m_listener < 0)
        return false;
    m_port = BoundPort(m_listener);
    m_maxConnections = ConnectionLimit(kMaxConnections);
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    // Lets Stop wake a thread blocked in epoll_wait when nothing else is pending.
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
    // Matches the listener's registration with EPOLLIN above; UpdateListening compares against
    // this flag to decide whether to change it.
    m_listening = true;
    // The thread starts only after every descriptor is in place, so Loop never sees a half-built
    // server.
    m_thread = std::thread(&HttpServer::Loop, this);
    return true;
}

// Can be called more than once and after a failed Start: closed descriptors are -1 and skipped,
// and the join happens only while a thread runs.
void HttpServer::Stop() {
    // Set before the wake-up, so the woken Loop sees it and leaves its while loop.
    m_stopping = true;
    if (m_thread.joinable()) {
        // Adding 1 to a fresh eventfd's counter cannot fail.
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(m_wake, &one, sizeof one);
        // Loop closes every connection on its own thread before returning, so only the three
        // shared descriptors are left to close here.
        m_thread.join();
    }
    for (int* fd : {&m_listener, &m_epoll, &m_wake}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
}

// Each round waits for readiness or the nearest deadline, handles the events in order, then
// expires deadlines; the eventfd's event only ends the wait.
void HttpServer::Loop() {
    // At most 64 events per wait; more ready descriptors are reported by the next wait.
    std::vector<epoll_event> events(64);
    while (!m_stopping) {
        const int count =
            epoll_wait(m_epoll, events.data(), static_cast<int>(events.size()), TimeoutMs());
        // Checking m_stopping here lets Stop take effect without handling the rest of the batch.
        for (int i = 0; i < count && !m_stopping; ++i) {
            const int fd = events[i].data.fd;
            if (fd == m_listener)
                Accept();
            else if (fd != m_wake)
                OnReady(fd, events[i].events);
        }
        // Runs after every wait, whether or not it timed out, so a deadline is acted on in the
        // round it falls due.
        ExpireDeadlines();
    }
    for (auto& entry : m_connections)
        close(entry.first);
    m_connections.clear();
}

// The wait until the nearest deadline of any non-holding connection or of the listener's pause, or
// -1 (forever) when there is none. Example: a deadline 1.2 ms away rounds up to 2 ms, so the wait
// does not end just before it; a passed one gives 0, and more than a minute is cut to 60000.
int HttpServer::TimeoutMs() const {
    Clock::time_point next = Clock::time_point::max();
    // Only a pause still ahead counts; once it has passed, ExpireDeadlines calls UpdateListening,
    // which watches the listener again.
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

// Accepts until the queue is empty, the connection limit is reached or descriptors run out; each
// new connection is watched for input and given its arrival deadline.
void HttpServer::Accept() {
    while (m_connections.size() < m_maxConnections) {
        int fd = -1;
        const SocketOutcome accepted = AcceptConnection(m_listener, fd);
        // The listener is then paused for 100 ms by UpdateListening below.
        if (accepted == SocketOutcome::outOfDescriptors)
            m_listenAgain = Clock::now() + kListenPause;
        if (accepted != SocketOutcome::done)
            break;
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->deadline = Clock::now() + kRequestArrival;
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = fd;
        // A connection that cannot join the epoll set is closed at once and never enters
        // m_connections.
        if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event) != 0) {
            close(fd);
            continue;
        }
        m_connections[fd] = std::move(connection);
    }
    // Stops watching the listener once the limit is reached, so later clients wait in the kernel's
    // listen queue.
    UpdateListening();
}

// The listener stays in the epoll set throughout; it is watched for EPOLLIN only while below the
// limit and past any pause, and with no events otherwise. Accept, Close and ExpireDeadlines call
// this, so a freed slot or an ended pause brings it back.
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

// Dispatched by state, not by event bits: reading, sending and lingering just try their call and
// learn of a closed peer from it. Pausing and holding watch no events, yet epoll still reports
// hang-up and error, which close them here.
void HttpServer::OnReady(int fd, unsigned events) {
    const auto found = m_connections.find(fd);
    // The descriptor may have been closed earlier in the same batch of events.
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

// Reads until the input holds a whole head or has grown past 8192 bytes; one read may overshoot by
// up to 4096. Example: 8000 bytes with no empty line, then 4096 more with the empty line ending at
// byte 9000: headLength 9000 exceeds 8192, so the answer is 431.
void HttpServer::ReadRequest(Connection& connection) {
    char buffer[4096];
    size_t headLength = 0;
    while (headLength == 0 && connection.input.size() <= kMaxRequestHeadBytes) {
        size_t n = 0;
        const SocketOutcome received = ReceiveSome(connection.fd, buffer, sizeof buffer, n);
        if (received == SocketOutcome::later)
            return; // the rest has not arrived yet
        if (received != SocketOutcome::done) {
            Close(connection); // closed or failed before a whole request
            return;
        }
        connection.input.append(buffer, n);
        headLength = RequestHeadLength(connection.input);
    }
    HttpRequestHead request;
    // Error answers get no request, so no range applies to them.
    if (headLength == 0 || headLength > kMaxRequestHeadBytes)
        Answer(connection, HttpErrorReply(431), nullptr);
    else if (!ParseRequestHead(connection.input.substr(0, headLength), request))
        Answer(connection, HttpErrorReply(400), nullptr);
    else if (request.method != "GET" && request.method != "HEAD")
        Answer(connection, HttpErrorReply(405), nullptr);
    else
        Answer(connection, m_handler(request), &request);
}

// Turns a reply into send state and starts sending at once; a small answer may be fully sent
// within this call.
void HttpServer::Answer(Connection& connection, const HttpReply& reply,
                        const HttpRequestHead* request) {
    // Holding gets no events and no deadline, so the connection stays open until the client hangs
    // up or the server stops.
    if (reply.pace == HttpReply::Pace::never) {
        connection.state = Connection::State::holding;
        Watch(connection, 0);
        return;
    }
    // The Range header is taken only from a parsed request; the text and body part that come back
    // become the connection's head and the bytes to send.
    HttpReplyHead head = MakeReplyHead(reply, request ? request->Header("range") : "");
    connection.head = std::move(head.text);
    connection.body = reply.body;
    // Only one body source is kept: body when set, else file.
    connection.file = reply.body ? nullptr : reply.file;
    connection.bodyBegin = head.bodyBegin;
    // For HEAD the body part is empty, so only the head is sent.
    connection.bodyEnd = request && request->method == "HEAD" ? head.bodyBegin : head.bodyEnd;
    connection.trickle = reply.pace == HttpReply::Pace::trickle;
    connection.state = Connection::State::sending;
    connection.deadline = Clock::now() + kSendStall;
    // Watched for writability, so a send that would block resumes on EPOLLOUT.
    Watch(connection, EPOLLOUT);
    Send(connection);
}

// Sends the head and then the body part from sent onward, until all is out, the socket would
// block, or a trickle pause begins; once all is sent the connection lingers.
void HttpServer::Send(Connection& connection) {
    const size_t total = connection.head.size() + connection.bodyEnd - connection.bodyBegin;
    while (connection.sent < total) {
        size_t n = 0;
        SocketOutcome sent = SocketOutcome::closed;
        if (connection.sent < connection.head.size()) {
            sent = SendSome(connection.fd, connection.head.data() + connection.sent,
                            connection.head.size() - connection.sent, n);
        } else {
            // Example: head of 200 bytes, bodyBegin 1000, sent 450: 250 body bytes are out and the
            // next comes from offset 1250.
            const size_t at = connection.bodyBegin + connection.sent - connection.head.size();
            size_t length = connection.bodyEnd - at;
            if (connection.trickle)
                length = std::min(length, kTricklePieceBytes);
            sent = connection.body
                       ? SendSome(connection.fd, connection.body->data() + at, length, n)
                       : SendFileSome(connection.fd, connection.file->fd, at, length, n);
        }
        if (sent == SocketOutcome::later)
            return; // the client has not taken the last part yet
        if (sent != SocketOutcome::done) {
            Close(connection);
            return;
        }
        connection.sent += n;
        // Any progress pushes the stall deadline back.
        connection.deadline = Clock::now() + kSendStall;
        // The first pause comes as soon as the head is complete, then one after each body piece
        // but the last; ExpireDeadlines ends it.
        if (connection.trickle && connection.sent >= connection.head.size() &&
            connection.sent < total) {
            connection.state = Connection::State::pausing;
            connection.deadline = Clock::now() + kTricklePause;
            // No events while pausing, so EPOLLOUT cannot restart Send before the pause ends.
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
    // From here only input matters; the deadline ends lingering after 2 s even if the client keeps
    // sending.
    Watch(connection, EPOLLIN);
    Drain(connection);
}

// Reads and discards whatever is available; a closed or failed read closes the connection,
// otherwise it waits for more input.
void HttpServer::Drain(Connection& connection) {
    char buffer[4096];
    for (;;) {
        size_t n = 0;
        const SocketOutcome received = ReceiveSome(connection.fd, buffer, sizeof buffer, n);
        if (received == SocketOutcome::later)
            return;
        if (received != SocketOutcome::done) {
            Close(connection);
            return;
        }
    }
}

// Collects the due descriptors first, because Close and Send change m_connections, which must not
// happen while it is being iterated.
void HttpServer::ExpireDeadlines() {
    const Clock::time_point now = Clock::now();
    std::vector<int> due;
    for (const auto& entry : m_connections)
        if (entry.second->state != Connection::State::holding && entry.second->deadline <= now)
            due.push_back(entry.first);
    for (const int fd : due) {
        Connection& connection = *m_connections.at(fd);
        // A pause's end resumes sending with a fresh stall deadline instead of closing.
        if (connection.state == Connection::State::pausing) {
            connection.state = Connection::State::sending;
            connection.deadline = now + kSendStall;
            Watch(connection, EPOLLOUT);
            Send(connection);
        } else {
            Close(connection); // a request too slow to arrive, a stalled client, a lingerer
        }
    }
    // Also watches the listener again once a descriptor pause has passed.
    UpdateListening();
}

// Replaces the watched events; 0 leaves the descriptor registered but reporting only hang-up and
// error.
void HttpServer::Watch(const Connection& connection, unsigned events) {
    epoll_event event{};
    event.events = events;
    event.data.fd = connection.fd;
    epoll_ctl(m_epoll, EPOLL_CTL_MOD, connection.fd, &event);
}

// Erasing destroys the Connection and releases its body or file; no caller touches the connection
// after this returns.
void HttpServer::Close(Connection& connection) {
    const int fd = connection.fd;
    close(fd); // also leaves the epoll set
    m_connections.erase(fd);
    UpdateListening();
}
