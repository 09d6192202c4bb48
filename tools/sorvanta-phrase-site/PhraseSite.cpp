#include "PhraseSite.h"

#include <httplib.h>

#include <chrono>

namespace {

const char* const kPagePath = "/english/daily/index.html";
const char* const kAudioPattern = R"(/english/daily/phrase([^/]+)\.mp3)";
const size_t kTricklePieceBytes = 256;
const auto kTricklePause = std::chrono::milliseconds(40);

std::string EscapeHtml(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Sends body in small pieces with a pause before each.
void SetTrickledContent(httplib::Response& response, const std::string& body,
                        const char* contentType) {
    auto shared = std::make_shared<std::string>(body);
    auto provider = [shared](size_t offset, size_t length, httplib::DataSink& sink) {
        std::this_thread::sleep_for(kTricklePause);
        const size_t piece = std::min(length, kTricklePieceBytes);
        return sink.write(shared->data() + offset, piece);
    };
    response.set_content_provider(shared->size(), contentType, provider);
}

} // namespace

PhraseSite::PhraseSite(std::vector<SitePhrase> phrases)
    : m_phrases(std::move(phrases)), m_server(std::make_unique<httplib::Server>()) {
    AddRoutes();
}

PhraseSite::~PhraseSite() {
    Stop();
}

bool PhraseSite::Start(int port) {
    // Only SO_REUSEADDR: the default SO_REUSEPORT would let a second site share the port.
    m_server->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    m_port = port == 0 ? m_server->bind_to_any_port("127.0.0.1")
                       : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (m_port <= 0)
        return false;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    return true;
}

void PhraseSite::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_stopped.notify_all();
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

std::string PhraseSite::Url() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

void PhraseSite::SetFault(SiteFault fault) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fault = fault;
}

int PhraseSite::RequestCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

const SitePhrase& PhraseSite::TodaysPhrase() const {
    return m_phrases[PhraseIndexForToday(m_phrases.size())];
}

std::string PhraseSite::AudioUrl() const {
    return Url() + "/english/daily/phrase" + TodaysPhrase().name + ".mp3";
}

std::string PhraseSite::PageHtml() const {
    return PageFor(SiteFault::none);
}

std::string PhraseSite::PageFor(SiteFault fault) const {
    const SitePhrase& phrase = TodaysPhrase();
    const std::string script = EscapeHtml(phrase.script);
    const std::string translation = EscapeHtml(phrase.translation);
    const std::string split = fault == SiteFault::markersSplit ? "\n" : "";
    std::string page = "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"UTF-8\">\n"
                       "<title>今日の英語フレーズ</title>\n</head>\n<body>\n"
                       "<h1>今日の英語フレーズ</h1>\n";
    page += "<p class=\"script\"><span lang=\"en\">" + script + split + "</span></p>\n";
    page += "<p class=\"translation\">" + translation + split + "</p>\n";
    if (fault != SiteFault::noAudioAddress)
        page += "<p><audio controls src=\"" + AudioUrl() + "\"></audio></p>\n";
    page += "</body>\n</html>\n";
    return page;
}

void PhraseSite::WaitUntilStopped() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_stopped.wait(lock, [this] { return m_stopping; });
}

SiteFault PhraseSite::CountRequest() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_requests;
    return m_fault;
}

void PhraseSite::ServePage(httplib::Response& response) {
    const SiteFault fault = CountRequest();
    if (fault == SiteFault::hang)
        WaitUntilStopped();
    if (fault == SiteFault::pageMissing || fault == SiteFault::hang) {
        response.status = 404;
        return;
    }
    const char* type = "text/html; charset=UTF-8";
    if (fault == SiteFault::slowTrickle)
        SetTrickledContent(response, PageFor(fault), type);
    else
        response.set_content(PageFor(fault), type);
}

void PhraseSite::ServeAudio(const std::string& name, httplib::Response& response) {
    const SiteFault fault = CountRequest();
    const SitePhrase* phrase = nullptr;
    for (const SitePhrase& candidate : m_phrases)
        if (candidate.name == name)
            phrase = &candidate;
    if (!phrase || fault == SiteFault::audioMissing) {
        response.status = 404;
        return;
    }
    const std::string body = fault == SiteFault::notMp3 ? PageHtml() : phrase->mp3;
    if (fault == SiteFault::slowTrickle)
        SetTrickledContent(response, body, "audio/mpeg");
    else
        response.set_content(body, "audio/mpeg");
}

void PhraseSite::SetRequestObserver(std::function<void()> observer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observer = std::move(observer);
}

void PhraseSite::AddRoutes() {
    m_server->set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        std::function<void()> observer;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            observer = m_observer;
        }
        if (observer)
            observer();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    m_server->Get(kPagePath, [this](const httplib::Request&, httplib::Response& response) {
        ServePage(response);
    });
    m_server->Get(kAudioPattern,
                  [this](const httplib::Request& request, httplib::Response& response) {
                      ServeAudio(request.matches[1].str(), response);
                  });
}
