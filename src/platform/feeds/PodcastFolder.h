// The data folder's podcasts/ folder: "feeds.tsv" (the feeds added), and for each feed a
// folder named from its address holding "episodes.tsv" and the episodes' files, each named
// from the episode's identity (core/podcast/EpisodeFileName.h), so no title or address of a
// feed can name a path outside. Lists are written atomically: each is the old one or the
// whole new one. dataFolder ends in "/". POSIX; reentrant.
#pragma once

#include <string>
#include <vector>

#include "core/podcast/PodcastLists.h"
#include "core/podcast/TranscriptKind.h"

std::string PodcastsFolder(const std::string& dataFolder);
// podcasts/<hash of the address>/
std::string FeedFolder(const std::string& dataFolder, const std::string& feedUrl);
// The episode's recording (".mp3" for audio/mpeg, else ".audio") and its transcript (".json",
// ".vtt", ".srt", ".html", ".txt") in the feed's folder.
std::string EpisodeAudioPath(const std::string& dataFolder, const std::string& feedUrl,
                             const Episode& episode);
std::string EpisodeTranscriptPath(const std::string& dataFolder, const std::string& feedUrl,
                                  const Episode& episode, TranscriptKind kind);

// Makes podcasts/ and the feed's folder (mode 0700) as needed; false when it cannot.
bool MakeFeedFolder(const std::string& dataFolder, const std::string& feedUrl);

// The lists as they are on disk; empty when missing or unreadable.
std::vector<FeedEntry> ReadFeedList(const std::string& dataFolder);
std::vector<Episode> ReadEpisodeList(const std::string& dataFolder, const std::string& feedUrl);
// false (the old list kept) when the folder or the file cannot be written.
bool WriteFeedList(const std::string& dataFolder, const std::vector<FeedEntry>& feeds);
bool WriteEpisodeList(const std::string& dataFolder, const std::string& feedUrl,
                      const std::vector<Episode>& episodes);
