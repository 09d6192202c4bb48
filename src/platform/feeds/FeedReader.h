// Reading a podcast feed (RSS 2.0) with libxml2: its title and its items as episodes, with
// the Podcasting 2.0 <podcast:transcript> links. The parser loads nothing from the network or
// the disk, and a feed that declares any entity (an internal or an external one, a parameter
// entity) is refused whole, so no entity is ever expanded; the five predefined entities and
// character references are read as usual. A feed over kMaxFeedBytes is refused unread.
// Needs neither wx nor a display; reentrant (libxml2 is initialised once).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/podcast/Episode.h"

constexpr size_t kMaxFeedBytes = 8 * 1024 * 1024;

enum FeedStatus {
    kFeedRead = 0,
    kFeedTooLarge = 1, // over kMaxFeedBytes
    kFeedNotXml = 2,   // not well-formed XML
    kFeedEntities = 3, // the document declares entities
    kFeedNotRss = 4,   // no <rss> with a <channel>
};

struct FeedRead {
    int status = kFeedNotXml;
    std::string title;
    std::vector<Episode> episodes;    // in the feed's order
    std::vector<std::string> refused; // one line for each item left out, in Japanese
};

FeedRead ParseFeed(const std::string& bytes);

// The line a status gives (kFeedRead: empty).
std::string FeedStatusLine(int status);
