// A small HTTP/1.x server for the phrase site. One thread waits on every connection at once
// (epoll), so a connection whose request is slow to arrive costs a few kilobytes and no
// thread. GET and HEAD only (others: 405), one request per connection ("Connection: close"),
// a single byte range per request.
// Bounds: a request head must arrive whole within 5 s of the connection's start and hold at
// most 8 KB; an answer that makes no progress for 10 s is dropped; at most 1000 connections
// (fewer under a lower open-file limit) are open at once, later ones wait in the listen queue.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

#include "HttpReply.h"
#include "HttpRequest.h"

class HttpServer {
public:
    // Answers one GET or HEAD request (for HEAD only the head of the answer is sent). Called on
    // the server's thread, one request at a time.
    using Handler = std::function<HttpReply(const HttpRequestHead& request)>;

    explicit HttpServer(Handler handler);
    ~HttpServer(); // stops the server
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on host (a numeric IPv4 or IPv6 address or a name), port (0: a free one), and
    // serves on a thread of its own. False when that address cannot be bound; once only.
    bool Start(const std::string& host, int port);
    // Closes every connection and the listening socket and ends the thread; idempotent.
    void Stop();
    int Port() const { return m_port; }

private:
    struct Connection;

    void Loop();
    int TimeoutMs() const;
    void Accept();
    void UpdateListening();
    void OnReady(int fd, unsigned events);
    void ReadRequest(Connection& connection);
    void Answer(Connection& connection, const HttpReply& reply, const HttpRequestHead* request);
    void Send(Connection& connection);
    void Linger(Connection& connection);
    void Drain(Connection& connection);
    void ExpireDeadlines();
    void Watch(const Connection& connection, unsigned events);
    void Close(Connection& connection);

    Handler m_handler;
    int m_listener = -1, m_epoll = -1, m_wake = -1;
    int m_port = 0;
    size_t m_maxConnections = 0;
    bool m_listening = false;
    std::chrono::steady_clock::time_point m_listenAgain; // after running out of descriptors
    std::unordered_map<int, std::unique_ptr<Connection>> m_connections; // by descriptor
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
