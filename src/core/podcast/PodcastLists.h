// The texts of the podcasts/ folder's lists: "feeds.tsv" (a feed a line: its address and its
// title) and one episode list a feed (an episode a line: identity, title, date, seconds,
// audio URL, type and bytes, then four fields for each transcript: URL, type, language, rel).
// UTF-8, tab-separated, LF line ends; tabs and line breaks inside a field become spaces.
// wx-free; reentrant.
#pragma once

#include <string>
#include <vector>

#include "core/podcast/Episode.h"

struct FeedEntry {
    std::string url;
    std::string title;
};

std::string FeedListText(const std::vector<FeedEntry>& feeds);
// The lines that hold an http(s) address; others (a damaged line) are left out.
std::vector<FeedEntry> ParseFeedList(const std::string& text);

std::string EpisodeListText(const std::vector<Episode>& episodes);
// The lines with an identity and an audio URL; others are left out.
std::vector<Episode> ParseEpisodeList(const std::string& text);
