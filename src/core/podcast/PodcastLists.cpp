/*
 * Writes feed and episode lists as tab-separated lines and reads them back, one entry per line.
 * Writing puts every text through field so no value can add a column or a line; reading keeps only
 * lines with the expected number of fields and an http or https URL, and skips the rest without
 * error.
 */
#include "core/podcast/PodcastLists.h"

#include <cstdlib>
#include <sstream>

#include "core/text/TabSeparated.h"

namespace {

std::string field(const std::string& text) {
    // Tabs and line breaks become spaces, e.g. "a\tb" is stored as "a b"; nothing else is changed.
    std::string clean = text;
    for (char& c : clean)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return clean;
}

bool isHttp(const std::string& url) {
    return url.compare(0, 7, "http://") == 0 || url.compare(0, 8, "https://") == 0;
}

template <typename AddLine> void forEachLine(const std::string& text, AddLine addLine) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        addLine(SplitTabs(line));
}

} // namespace

std::string FeedListText(const std::vector<FeedEntry>& feeds) {
    std::string text;
    for (const FeedEntry& feed : feeds)
        text += field(feed.url) + '\t' + field(feed.title) + '\n';
    return text;
}

std::vector<FeedEntry> ParseFeedList(const std::string& text) {
    std::vector<FeedEntry> feeds;
    forEachLine(text, [&](const std::vector<std::string>& fields) {
        // Exactly two fields: FeedListText writes two per line, and field keeps a tab in a title
        // from adding a third.
        if (fields.size() == 2 && isHttp(fields[0]))
            feeds.push_back({fields[0], fields[1]});
    });
    return feeds;
}

std::string EpisodeListText(const std::vector<Episode>& episodes) {
    std::string text;
    for (const Episode& e : episodes) {
        std::ostringstream seconds;
        // The stream's default precision keeps six significant digits, so 12345.678 is read back
        // as 12345.7.
        seconds << e.seconds;
        text += field(e.identity) + '\t' + field(e.title) + '\t' + field(e.published) + '\t' +
                seconds.str() + '\t' + field(e.audioUrl) + '\t' + field(e.audioType) + '\t' +
                std::to_string(e.audioBytes);
        for (const TranscriptLink& link : e.transcripts)
            text += '\t' + field(link.url) + '\t' + field(link.type) + '\t' + field(link.language) +
                    '\t' + field(link.rel);
        text += '\n';
    }
    return text;
}

std::vector<Episode> ParseEpisodeList(const std::string& text) {
    std::vector<Episode> episodes;
    forEachLine(text, [&](const std::vector<std::string>& f) {
        // Seven fixed fields plus four per transcript link, e.g. 15 fields for two links; 9 fields
        // are refused.
        if (f.size() < 7 || (f.size() - 7) % 4 != 0 || f[0].empty() || !isHttp(f[4]))
            return;
        Episode e;
        e.identity = f[0];
        e.title = f[1];
        e.published = f[2];
        // strtod and strtoll give 0 for text they cannot read, the same as a missing duration or
        // length.
        e.seconds = std::strtod(f[3].c_str(), nullptr);
        e.audioUrl = f[4];
        e.audioType = f[5];
        e.audioBytes = std::strtoll(f[6].c_str(), nullptr, 10);
        for (size_t i = 7; i < f.size(); i += 4)
            e.transcripts.push_back({f[i], f[i + 1], f[i + 2], f[i + 3]});
        episodes.push_back(std::move(e));
    });
    return episodes;
}
