/*
 * Fetches one feed into a temporary file beside feed.xml, reads it, and only then replaces the
 * episode list. Each failing step returns at once with one log line and ok false. The temporary is
 * removed whether or not the download succeeded, and feed.xml itself is not written here.
 */
#include "platform/feeds/FeedCheck.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Download.h"
#include "platform/feeds/PodcastFolder.h"

namespace {

// Maps each download failure to its log line; any status not listed gets the generic line.
std::string downloadLine(int status) {
    switch (status) {
    case kDownloadBadUrl:
        return "フィードのアドレスは http か https だけです";
    case kDownloadHttpError:
        return "フィードがサーバーにありません";
    case kDownloadTooLarge:
        return "フィードが大きすぎます";
    case kDownloadCannotWrite:
        return "フィードを保存できません";
    default:
        return "フィードを取得できません";
    }
}

// A file that cannot be opened gives an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

FeedCheck CheckFeed(const std::string& dataFolder, const std::string& feedUrl,
                    const std::function<void()>& whileWaiting) {
    FeedCheck check;
    if (!MakeFeedFolder(dataFolder, feedUrl)) {
        check.lines.push_back("番組のフォルダーを作れません: " + FeedFolder(dataFolder, feedUrl));
        return check;
    }
    const std::string temporary = MakeTemporaryBeside(FeedFolder(dataFolder, feedUrl) + "feed.xml");
    if (temporary.empty()) {
        check.lines.push_back("フィードを保存できません");
        return check;
    }
    DownloadLimits limits;
    limits.maxBytes = static_cast<std::int64_t>(kMaxFeedBytes);
    limits.maxRedirects = 5;
    limits.totalSeconds = 60;
    const int status = DownloadToFile(feedUrl, temporary, whileWaiting, limits);
    // The bytes are read before the temporary is removed; after a failed download they are not
    // read at all.
    const std::string bytes = status == kDownloadOk ? readAll(temporary) : std::string();
    std::remove(temporary.c_str());
    if (status != kDownloadOk) {
        check.lines.push_back(downloadLine(status) + ": " + feedUrl);
        return check;
    }
    FeedRead read = ParseFeed(bytes);
    if (read.status != kFeedRead) {
        check.lines.push_back(FeedStatusLine(read.status) + ": " + feedUrl);
        return check;
    }
    if (!WriteEpisodeList(dataFolder, feedUrl, read.episodes)) {
        check.lines.push_back("番組の一覧を保存できません: " + feedUrl);
        return check;
    }
    check.ok = true;
    check.title = read.title;
    check.episodes = std::move(read.episodes);
    // On success the lines are the items the reader left out, so a check with ok set can still
    // have lines to log.
    check.lines = std::move(read.refused);
    return check;
}
