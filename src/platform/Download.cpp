/*
 * Wraps libcurl for the two download calls. Each caller opens the target file, and transfer builds
 * an easy handle with setOptions, drives it in perform through a multi handle so that the caller's
 * callback runs between polls, and maps the outcome with classify. Bytes reach the file only
 * through writeToSink, which enforces the size cap itself. On a resume, writeToSink also restarts
 * the file when the server ignored the range. curl's global setup runs once, behind a once_flag.
 */
#include "platform/Download.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// State shared between transfer and writeToSink: the open file, the handle used to read the
// response code, the running byte count, and the flags that classify reads after the transfer.
struct Sink {
    std::FILE* file = nullptr;
    CURL* easy = nullptr;
    std::int64_t resumedFrom = 0; // bytes already in the file when a range was asked for
    bool checkedRange = false;
    // Counts all bytes in the file, so it starts at resumedFrom. For example, 1000 bytes resumed
    // plus a 500-byte chunk gives 1500, and that total is checked against maxBytes.
    std::int64_t written = 0;
    std::int64_t maxBytes = 0;
    bool tooLarge = false;
    bool writeFailed = false;
};

size_t writeToSink(char* data, size_t size, size_t count, void* user) {
    Sink& sink = *static_cast<Sink*>(user);
    const size_t bytes = size * count;
    // Only the first chunk of a resumed transfer is checked, since the response status is known by
    // then.
    if (sink.resumedFrom > 0 && !sink.checkedRange) {
        // The whole body instead of the rest: start the file again.
        sink.checkedRange = true;
        long code = 0;
        curl_easy_getinfo(sink.easy, CURLINFO_RESPONSE_CODE, &code);
        // Any code other than 206 Partial Content means the body is the whole file, so the part
        // already on disk is truncated and the count reset to 0 before this chunk is written.
        if (code != 206) {
            if (ftruncate(fileno(sink.file), 0) != 0 || std::fseek(sink.file, 0, SEEK_SET) != 0) {
                sink.writeFailed = true;
                return 0;
            }
            sink.written = 0;
        }
    }
    // Returning fewer bytes than offered makes curl abort with a write error; tooLarge tells
    // classify that the cap caused it.
    if (sink.written + static_cast<std::int64_t>(bytes) > sink.maxBytes) {
        sink.tooLarge = true;
        return 0; // aborts the transfer
    }
    if (std::fwrite(data, 1, bytes, sink.file) != bytes) {
        sink.writeFailed = true;
        return 0;
    }
    sink.written += static_cast<std::int64_t>(bytes);
    return bytes;
}

bool isHttpUrl(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 ||
           strncasecmp(url.c_str(), "https://", 8) == 0;
}

void setOptions(CURL* easy, const std::string& url, Sink& sink, const DownloadLimits& limits) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
    // Makes an HTTP status of 400 or above end the transfer with CURLE_HTTP_RETURNED_ERROR instead
    // of writing the error page to the file.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, limits.totalSeconds);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeToSink);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
}

// Runs the transfer through the multi interface so that whileWaiting gets its turns.
CURLcode perform(CURL* easy, const std::function<void()>& whileWaiting) {
    CURLM* multi = curl_multi_init();
    curl_multi_add_handle(multi, easy);
    int running = 1;
    while (running) {
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            break;
        if (running) {
            // Waits at most 50 ms for socket activity, which sets how often whileWaiting is
            // called.
            curl_multi_poll(multi, nullptr, 0, 50, nullptr);
            if (whileWaiting)
                whileWaiting();
        }
    }
    // Remains a receive error if the loop broke off before curl reported this handle as done.
    CURLcode result = CURLE_RECV_ERROR;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
            result = message->data.result;
    }
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    return result;
}

int classify(CURLcode result, long httpCode, const Sink& sink) {
    // The sink's flags come first because an abort from writeToSink leaves curl with a plain write
    // error, which would otherwise be reported as kDownloadFailed.
    if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return kDownloadTooLarge;
    if (sink.writeFailed)
        return kDownloadCannotWrite;
    if (result == CURLE_HTTP_RETURNED_ERROR)
        return kDownloadHttpError;
    if (result != CURLE_OK)
        return kDownloadFailed;
    // Even a CURLE_OK result needs a 2xx final code; anything else counts as an HTTP error.
    return (httpCode >= 200 && httpCode < 300) ? kDownloadOk : kDownloadHttpError;
}

// One transfer of url into the open file of sink (appending from sink.resumedFrom when
// that is not 0); its status. The file is closed.
int transfer(const std::string& url, Sink& sink, const std::function<void()>& whileWaiting,
             const DownloadLimits& limits) {
    CURL* easy = curl_easy_init();
    sink.easy = easy;
    sink.maxBytes = limits.maxBytes;
    sink.written = sink.resumedFrom;
    setOptions(easy, url, sink, limits);
    if (sink.resumedFrom > 0) {
        // The range "N-" asks for everything from byte N to the end.
        curl_easy_setopt(easy, CURLOPT_RANGE, (std::to_string(sink.resumedFrom) + "-").c_str());
        // The size cap holds for the whole file; the sink checks it, not curl's header check.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(0));
    }
    const CURLcode result = perform(easy, whileWaiting);
    long httpCode = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &httpCode);
    curl_easy_cleanup(easy);
    // The file is closed here on every path, so callers never close it themselves; a failed close
    // marks the data as unwritten.
    if (std::fclose(sink.file) != 0)
        sink.writeFailed = true;
    return classify(result, httpCode, sink);
}

void initialiseCurl() {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

int DownloadToFile(const std::string& url, const std::string& path,
                   const std::function<void()>& whileWaiting, const DownloadLimits& limits) {
    initialiseCurl();
    if (!isHttpUrl(url))
        return kDownloadBadUrl;
    Sink sink;
    sink.file = std::fopen(path.c_str(), "wb");
    if (!sink.file)
        return kDownloadCannotWrite;
    const int status = transfer(url, sink, whileWaiting, limits);
    if (status != kDownloadOk)
        std::remove(path.c_str());
    return status;
}

int ResumeDownloadToFile(const std::string& url, const std::string& path,
                         const std::function<void()>& whileWaiting, const DownloadLimits& limits) {
    initialiseCurl();
    if (!isHttpUrl(url))
        return kDownloadBadUrl;
    const std::string part = path + ".part";
    struct stat info {};
    Sink sink;
    if (stat(part.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        sink.resumedFrom = static_cast<std::int64_t>(info.st_size);
    sink.file = std::fopen(part.c_str(), "ab");
    if (!sink.file)
        return kDownloadCannotWrite;
    int status = transfer(url, sink, whileWaiting, limits);
    if (status == kDownloadHttpError && sink.resumedFrom > 0) {
        // The range refused (a part as long as the file, or the file changed): once anew.
        Sink fresh;
        // Mode "wb" truncates the part, and fresh.resumedFrom is 0, so no range is sent this time.
        fresh.file = std::fopen(part.c_str(), "wb");
        if (!fresh.file)
            return kDownloadCannotWrite;
        status = transfer(url, fresh, whileWaiting, limits);
    }
    if (status == kDownloadOk && std::rename(part.c_str(), path.c_str()) != 0)
        status = kDownloadCannotWrite;
    if (status != kDownloadOk && status != kDownloadFailed)
        std::remove(part.c_str());
    return status;
}
