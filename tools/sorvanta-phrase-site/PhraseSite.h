// The local phrase site: an HTTP server that serves the day's page
// (/english/daily/index.html, UTF-8) and the recordings (/english/daily/phrase<name>.mp3) of a
// set of phrases, and nothing else (other paths: 404; methods other than GET and HEAD: 405).
// The set is fixed (recordings in memory), or a data folder's, read again when it changes
// (SiteFolderWatch.h), its recordings sent from their files.
// The program sorvanta-phrase-site runs it; tests run it in-process, with faults.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "HttpServer.h"
#include "SiteFolderWatch.h"
#include "SitePhrases.h"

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
    // Serves a fixed set; phrases must not be empty.
    explicit PhraseSite(std::vector<SitePhrase> phrases);
    // Serves a data folder as it changes.
    explicit PhraseSite(std::unique_ptr<SiteFolderWatch> folder);
    ~PhraseSite(); // stops the server

    // Listens on host:port (port 0: a free one) and serves on a thread of its own. False
    // when the address cannot be bound.
    bool Start(int port = 0, const std::string& host = "127.0.0.1");
    // Ends hanging requests and the server; also done by the destructor.
    void Stop();

    int Port() const { return m_server.Port(); }
    // "http://<host>:<port>": the page host and the audio host of the site, as bound.
    std::string Url() const;
    // Thread-safe; takes effect from the next request.
    void SetFault(SiteFault fault);
    // Called on the server's thread at the start of every request (tests only; set it
    // before the requests it should see).
    void SetRequestObserver(std::function<void()> observer);

    // The phrase served today (a copy: a data folder's set may change at any time).
    SitePhrase TodaysPhrase();
    // The recording's absolute address as the page names it when asked for at Url().
    std::string AudioUrl();
    // The page as served at Url() without a fault.
    std::string PageHtml();
    // Requests for the page or a recording answered or begun so far (thread-safe).
    int RequestCount() const;

private:
    using Phrases = SiteFolderWatch::Phrases;

    Phrases CurrentPhrases();
    HttpReply Answer(const HttpRequestHead& request);
    SiteFault CountRequest(); // counts one request and returns the fault in force
    HttpReply AnswerPage(const HttpRequestHead& request, SiteFault fault);
    HttpReply AnswerRecording(const std::string& name, SiteFault fault);
    // The recording's file, open, when it is still the file that was checked; else null.
    std::shared_ptr<const HttpFile> OpenRecording(const SiteRecordingFile& checked);
    // The scheme, host and port the client asked for (its Host header), else Url().
    std::string OriginFor(const HttpRequestHead& request) const;

    Phrases m_fixed;                           // when serving a fixed set
    std::unique_ptr<SiteFolderWatch> m_folder; // when serving a data folder
    std::string m_host;
    HttpServer m_server;

    mutable std::mutex m_mutex; // protects the members below
    SiteFault m_fault = SiteFault::none;
    int m_requests = 0;
    std::function<void()> m_observer;
};
