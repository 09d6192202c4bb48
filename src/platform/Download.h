// Downloading a URL into a file with libcurl. No windows: the caller passes what to do
// while it waits (the GUI repaints there).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct DownloadLimits {
    long connectSeconds = 10;           // to establish the connection
    long stallSeconds = 15;             // no byte received for this long ends the transfer
    long totalSeconds = 300;            // the whole transfer
    std::int64_t maxBytes = 64ll << 20; // larger bodies are refused (a resumed one in all)
    long maxRedirects = 10;             // more end the transfer as kDownloadFailed
};

enum DownloadStatus {
    kDownloadOk = 0,
    kDownloadBadUrl = 1,      // not http:// or https://
    kDownloadFailed = 2,      // connection, timeout, incomplete body, protocol error
    kDownloadHttpError = 3,   // the final response was not 2xx
    kDownloadTooLarge = 4,    // body over maxBytes
    kDownloadCannotWrite = 5, // the target file could not be created or written
};

// Fetches url into the file at path (replacing it). Success only for a complete 2xx
// response; http and https only, redirects followed within those. On any failure the
// file is removed. whileWaiting (may be empty) is called about every 50 ms while the
// transfer runs. Reentrant; call from one thread per transfer.
int DownloadToFile(const std::string& url, const std::string& path,
                   const std::function<void()>& whileWaiting,
                   const DownloadLimits& limits = DownloadLimits());

// Fetches url into path by way of "<path>.part", resuming where an earlier try stopped: with
// a part there, only the rest is asked for (a range request); a server that answers with the
// whole body instead is read from the start. When the transfer is cut off (kDownloadFailed)
// the part is kept for the next try; on any other failure it is removed. On success the part
// is renamed to path. A range the server refuses is tried once more from the start. The
// same rules, threads and waiting as DownloadToFile.
int ResumeDownloadToFile(const std::string& url, const std::string& path,
                         const std::function<void()>& whileWaiting,
                         const DownloadLimits& limits = DownloadLimits());
