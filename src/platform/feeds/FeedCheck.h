// Checking one feed: its address fetched (http/https only, at most five redirects, capped at
// kMaxFeedBytes), read, and its episode list in the data folder replaced by what it now
// lists. On any failure the old list stays as it was and nothing else is written. Blocks
// for the transfer: run it on a worker (whileWaiting is called about every 50 ms, as
// DownloadToFile does). Reentrant for different feeds.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/feeds/FeedReader.h"

struct FeedCheck {
    bool ok = false;
    std::string title;
    std::vector<Episode> episodes;  // the new list (when ok)
    std::vector<std::string> lines; // what to log: the failure, or each item left out
};

FeedCheck CheckFeed(const std::string& dataFolder, const std::string& feedUrl,
                    const std::function<void()>& whileWaiting);
