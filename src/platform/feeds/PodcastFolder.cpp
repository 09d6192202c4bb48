/*
 * Builds the paths of the podcasts/ tree from the data folder and reads and writes its two lists.
 * Every path goes through PodcastsFolder and FeedFolder, so a feed's list and its episode files
 * share one folder named by IdentityFileStem of the feed address, and each episode file is named
 * by IdentityFileStem of the episode identity. Reads go through readList, which turns a missing,
 * unreadable or oversized file into empty text for the parsers. Writes first make the folders,
 * then replace the list with WriteFileAtomically.
 */
#include "platform/feeds/PodcastFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "core/podcast/EpisodeFileName.h"
#include "platform/AtomicFile.h"

namespace {

// A list above 16 MiB is read whole and then dropped, so the parser sees empty text, as it does
// for a missing file.
constexpr size_t kMaxListBytes = 16 * 1024 * 1024;

std::string readList(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in)
        bytes << in.rdbuf();
    std::string text = bytes.str();
    return text.size() > kMaxListBytes ? std::string() : text;
}

bool makeFolder(const std::string& path) {
    // An existing path counts as success, so callers can make the folder before every write.
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

const char* transcriptExtension(TranscriptKind kind) {
    switch (kind) {
    case TranscriptKind::Json:
        return ".json";
    case TranscriptKind::Vtt:
        return ".vtt";
    case TranscriptKind::Srt:
        return ".srt";
    case TranscriptKind::Html:
        return ".html";
    // Every kind other than the four above is stored as ".txt".
    default:
        return ".txt";
    }
}

} // namespace

std::string PodcastsFolder(const std::string& dataFolder) {
    return dataFolder + "podcasts/";
}

std::string FeedFolder(const std::string& dataFolder, const std::string& feedUrl) {
    return PodcastsFolder(dataFolder) + IdentityFileStem(feedUrl) + "/";
}

std::string EpisodeAudioPath(const std::string& dataFolder, const std::string& feedUrl,
                             const Episode& episode) {
    // Only these two exact, case-sensitive types give ".mp3". For example, "audio/MPEG" or
    // "audio/x-m4a" gives ".audio".
    const bool mpeg = episode.audioType == "audio/mpeg" || episode.audioType == "audio/mp3";
    return FeedFolder(dataFolder, feedUrl) + IdentityFileStem(episode.identity) +
           (mpeg ? ".mp3" : ".audio");
}

std::string EpisodeTranscriptPath(const std::string& dataFolder, const std::string& feedUrl,
                                  const Episode& episode, TranscriptKind kind) {
    return FeedFolder(dataFolder, feedUrl) + IdentityFileStem(episode.identity) +
           transcriptExtension(kind);
}

bool MakeFeedFolder(const std::string& dataFolder, const std::string& feedUrl) {
    // mkdir makes one level only, so podcasts/ must exist before the feed's folder.
    return makeFolder(PodcastsFolder(dataFolder)) && makeFolder(FeedFolder(dataFolder, feedUrl));
}

std::vector<FeedEntry> ReadFeedList(const std::string& dataFolder) {
    return ParseFeedList(readList(PodcastsFolder(dataFolder) + "feeds.tsv"));
}

std::vector<Episode> ReadEpisodeList(const std::string& dataFolder, const std::string& feedUrl) {
    return ParseEpisodeList(readList(FeedFolder(dataFolder, feedUrl) + "episodes.tsv"));
}

bool WriteFeedList(const std::string& dataFolder, const std::vector<FeedEntry>& feeds) {
    // feeds.tsv needs only podcasts/, and nothing is written when that folder cannot be made.
    return makeFolder(PodcastsFolder(dataFolder)) &&
           WriteFileAtomically(PodcastsFolder(dataFolder) + "feeds.tsv", FeedListText(feeds));
}

bool WriteEpisodeList(const std::string& dataFolder, const std::string& feedUrl,
                      const std::vector<Episode>& episodes) {
    // MakeFeedFolder makes both levels before episodes.tsv is replaced.
    return MakeFeedFolder(dataFolder, feedUrl) &&
           WriteFileAtomically(FeedFolder(dataFolder, feedUrl) + "episodes.tsv",
                               EpisodeListText(episodes));
}
