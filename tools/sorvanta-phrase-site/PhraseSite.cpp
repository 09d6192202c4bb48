/*
 * Serves the phrase site's page and recordings through an HttpServer whose handler, Answer, runs
 * on the server's thread. Phrases come from a fixed set or a folder watch, and each answer holds
 * the current set through a shared pointer, so a set replaced meanwhile stays alive while its
 * bytes are sent. The fault, the observer and the request count are shared with other threads
 * under m_mutex. A recording goes out from memory in the set or from a file reopened and compared
 * with the identity recorded when it was checked.
 */
#include "PhraseSite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SitePage.h"

namespace {

const char* const kPagePath = kSitePagePath;
const std::string kAudioPrefix = kSiteAudioPrefix;
const std::string kAudioSuffix = kSiteAudioSuffix;

// A Host header that can stand in the page's address as it is: a name, an IPv4 address or
// a bracketed IPv6 address, with an optional port.
bool isPlainHost(const std::string& host) {
    // Only letters, digits and ". - : [ ]" pass, up to 255 bytes: "localhost:8080" passes, while a
    // Host with a slash, space or quote fails and OriginFor falls back to Url().
    if (host.empty() || host.size() > 255)
        return false;
    for (const char c : host) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' ||
                             c == '[' || c == ']';
        if (!allowed)
            return false;
    }
    return true;
}

// The name in a recording's path, "/english/daily/phrase<name>.mp3"; empty for other paths.
std::string recordingName(const std::string& path) {
    // The strict <= keeps the name non-empty: a path that is only the prefix followed by the
    // suffix gives "".
    if (path.size() <= kAudioPrefix.size() + kAudioSuffix.size() ||
        path.compare(0, kAudioPrefix.size(), kAudioPrefix) != 0 ||
        path.compare(path.size() - kAudioSuffix.size(), kAudioSuffix.size(), kAudioSuffix) != 0)
        return "";
    return path.substr(kAudioPrefix.size(),
                       path.size() - kAudioPrefix.size() - kAudioSuffix.size());
}

} // namespace

// The handler captures this and runs only on the server's thread, which Start begins.
PhraseSite::PhraseSite(std::vector<SitePhrase> phrases)
    : m_fixed(std::make_shared<const std::vector<SitePhrase>>(std::move(phrases))),
      m_server([this](const HttpRequestHead& request) { return Answer(request); }) {}

PhraseSite::PhraseSite(std::unique_ptr<SiteFolderWatch> folder)
    : m_folder(std::move(folder)),
      m_server([this](const HttpRequestHead& request) { return Answer(request); }) {}

// Ends the server's thread before any member the handler reads is destroyed.
PhraseSite::~PhraseSite() {
    Stop();
}

bool PhraseSite::Start(int port, const std::string& host) {
    m_host = host;
    return m_server.Start(host, port);
}

void PhraseSite::Stop() {
    m_server.Stop();
}

std::string PhraseSite::Url() const {
    const bool ipv6 = m_host.find(':') != std::string::npos;
    const std::string host = ipv6 ? "[" + m_host + "]" : m_host;
    return "http://" + host + ":" + std::to_string(Port());
}

void PhraseSite::SetFault(SiteFault fault) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fault = fault;
}

void PhraseSite::SetRequestObserver(std::function<void()> observer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observer = std::move(observer);
}

int PhraseSite::RequestCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

PhraseSite::Phrases PhraseSite::CurrentPhrases() {
    return m_folder ? m_folder->Current() : m_fixed;
}

SitePhrase PhraseSite::TodaysPhrase() {
    const Phrases phrases = CurrentPhrases();
    return (*phrases)[ScheduledPhraseIndex(*phrases, LocalDateToday())];
}

std::string PhraseSite::AudioUrl() {
    return Url() + kAudioPrefix + TodaysPhrase().name + kAudioSuffix;
}

std::string PhraseSite::PageHtml() {
    return SitePageHtml(TodaysPhrase(), AudioUrl());
}

// The count and the fault are read under one lock, so each counted request gets the fault in force
// when it was counted.
SiteFault PhraseSite::CountRequest() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_requests;
    return m_fault;
}

std::string PhraseSite::OriginFor(const HttpRequestHead& request) const {
    const std::string host = request.Header("host");
    return isPlainHost(host) ? "http://" + host : Url();
}

// The observer is copied under the lock and called outside it, so it may call SetFault or
// RequestCount without deadlocking. Only page and recording requests are counted; a path that
// fails to decode or matches neither is answered 404 uncounted.
HttpReply PhraseSite::Answer(const HttpRequestHead& request) {
    std::function<void()> observer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        observer = m_observer;
    }
    if (observer)
        observer();
    std::string path;
    if (!DecodeRequestPath(request.target, path))
        return HttpErrorReply(404);
    if (path == kPagePath)
        return AnswerPage(request, CountRequest());
    const std::string name = recordingName(path);
    if (!name.empty())
        return AnswerRecording(name, CountRequest());
    return HttpErrorReply(404);
}

HttpReply PhraseSite::AnswerPage(const HttpRequestHead& request, SiteFault fault) {
    HttpReply reply;
    // hang is checked first and wins over every other fault: the server holds the connection
    // without ever answering.
    if (fault == SiteFault::hang) {
        reply.pace = HttpReply::Pace::never;
        return reply;
    }
    if (fault == SiteFault::pageMissing)
        return HttpErrorReply(404);
    const Phrases phrases = CurrentPhrases();
    const SitePhrase& phrase = (*phrases)[ScheduledPhraseIndex(*phrases, LocalDateToday())];
    // The audio address follows the client's Host when it is plain, so the page links back through
    // the name or address the client used.
    const std::string audioUrl = OriginFor(request) + kAudioPrefix + phrase.name + kAudioSuffix;
    const PageShape shape = fault == SiteFault::markersSplit     ? PageShape::markersSplit
                            : fault == SiteFault::noAudioAddress ? PageShape::noAudioAddress
                                                                 : PageShape::whole;
    reply.contentType = "text/html; charset=UTF-8";
    reply.body = std::make_shared<const std::string>(SitePageHtml(phrase, audioUrl, shape));
    if (fault == SiteFault::slowTrickle)
        reply.pace = HttpReply::Pace::trickle;
    return reply;
}

HttpReply PhraseSite::AnswerRecording(const std::string& name, SiteFault fault) {
    const Phrases phrases = CurrentPhrases();
    const SitePhrase* phrase = nullptr;
    // No break: with two phrases of one name, the last one is served.
    for (const SitePhrase& candidate : *phrases)
        if (candidate.name == name)
            phrase = &candidate;
    if (!phrase || fault == SiteFault::audioMissing)
        return HttpErrorReply(404);
    HttpReply reply;
    reply.contentType = "audio/mpeg";
    // notMp3 sends the page's HTML under audio/mpeg, with an empty audio address.
    if (fault == SiteFault::notMp3)
        reply.body = std::make_shared<const std::string>(SitePageHtml(*phrase, ""));
    else if (!phrase->mp3.empty()) // shares the set's bytes for as long as they are being sent
        reply.body = std::shared_ptr<const std::string>(phrases, &phrase->mp3);
    else
        reply.file = OpenRecording(phrase->file);
    // OpenRecording gives null when the file could not be opened or no longer matches its check.
    if (!reply.body && !reply.file)
        return HttpErrorReply(404);
    if (fault == SiteFault::slowTrickle)
        reply.pace = HttpReply::Pace::trickle;
    return reply;
}

std::shared_ptr<const HttpFile> PhraseSite::OpenRecording(const SiteRecordingFile& checked) {
    // O_NOFOLLOW: a symbolic link as the last part of the path fails to open.
    const int fd = open(checked.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    struct stat info {};
    if (fd >= 0 && fstat(fd, &info) == 0) {
        SiteRecordingFile now = checked;
        now.device = info.st_dev;
        now.inode = info.st_ino;
        now.size = static_cast<unsigned long long>(info.st_size);
        now.modifiedSeconds = info.st_mtim.tv_sec;
        now.modifiedNanoseconds = info.st_mtim.tv_nsec;
        // Device, inode, size and modification time must all equal the checked ones; other fields
        // are copied from checked and so match by themselves.
        if (now == checked)
            return std::make_shared<const HttpFile>(fd, static_cast<size_t>(info.st_size));
    }
    if (fd >= 0)
        close(fd);
    // Replaced or removed since it was checked: not served unchecked; the folder is read again.
    if (m_folder)
        m_folder->ReadAgain();
    return nullptr;
}
