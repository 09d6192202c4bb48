// One episode of a podcast feed as the feed describes it, and the transcripts it links to.
// Texts are UTF-8 as the feed gave them (a title is shown, never used as a file name).
// wx-free.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TranscriptLink {
    std::string url;
    std::string type;     // the MIME type the feed states ("text/vtt", "application/json", ...)
    std::string language; // may be empty
    std::string rel;      // "captions" or empty
};

struct Episode {
    std::string identity; // the item's guid, else its enclosure's URL
    std::string title;
    std::string published;       // the item's pubDate as written (RFC 822), may be empty
    double seconds = 0.0;        // itunes:duration, 0 when not given
    std::string audioUrl;        // the enclosure
    std::string audioType;       // its MIME type, audio/...
    std::int64_t audioBytes = 0; // its stated length, 0 when not given
    std::vector<TranscriptLink> transcripts;
};
