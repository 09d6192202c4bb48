// The local phrase site: an HTTP server on 127.0.0.1 that serves the day's page
// (/english/daily/index.html, UTF-8) and the recordings (/english/daily/phrase<name>.mp3).
// The program sorvanta-phrase-site runs it; tests run it in-process, with faults.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SitePhrases.h"

namespace httplib {
class Server;
struct Response;
} // namespace httplib

// What the site does wrong, for tests; none serves the day's phrase as it should.
enum class SiteFault {
    none,
    pageMissing,    // the page answers 404
    audioMissing,   // the recording answers 404
    noAudioAddress, // the page names no recording
    markersSplit,   // each opening marker and its closing tag stand on different lines
    hang,           // the page request is accepted and never answered (until Stop)
    slowTrickle,    // page and recording arrive in small pieces with pauses
    notMp3,         // the recording's body is a piece of HTML text
};

class PhraseSite {
public:
    // Serves phrases[PhraseIndexForToday(phrases.size())]; phrases must not be empty.
    explicit PhraseSite(std::vector<SitePhrase> phrases);
    ~PhraseSite(); // stops the server

    // Listens on 127.0.0.1:port (0: a free port) and serves on a thread of its own.
    // False when the port cannot be bound.
    bool Start(int port = 0);
    // Ends hanging requests and the server; also done by the destructor.
    void Stop();

    int Port() const { return m_port; }
    // "http://127.0.0.1:<port>": the page host and the audio host of the site.
    std::string Url() const;
    // Thread-safe; takes effect from the next request.
    void SetFault(SiteFault fault);
    // Called on the server's thread at the start of every request (tests only; set it
    // before the requests it should see).
    void SetRequestObserver(std::function<void()> observer);

    const SitePhrase& TodaysPhrase() const;
    // The recording's absolute address as the page names it.
    std::string AudioUrl() const;
    // The page as served without a fault.
    std::string PageHtml() const;
    // Requests answered or begun so far (thread-safe).
    int RequestCount() const;

private:
    void AddRoutes();
    SiteFault CountRequest(); // counts one request and returns the fault in force
    void ServePage(httplib::Response& response);
    void ServeAudio(const std::string& name, httplib::Response& response);
    std::string PageFor(SiteFault fault) const;
    void WaitUntilStopped();

    std::vector<SitePhrase> m_phrases;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;

    mutable std::mutex m_mutex; // protects m_fault, m_stopping, m_requests
    std::condition_variable m_stopped;
    SiteFault m_fault = SiteFault::none;
    bool m_stopping = false;
    int m_requests = 0;
    std::function<void()> m_observer; // protected by m_mutex
};
