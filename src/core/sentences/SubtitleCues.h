// Subtitles beside a recording: ".srt" (numbered blocks, "00:01:02,500 --> 00:01:04,000")
// and ".vtt" ("WEBVTT", "01:02.500 --> 01:04.000" with optional cue settings; NOTE, STYLE
// and REGION blocks skipped). UTF-8; tags such as <i> and <v Name> are dropped and the
// common entities decoded. Cues are checked against each other and against the recording's
// length; their texts become sentences, a cue split at a sentence's end and cues merged
// until one ends. wx-free; reentrant.
#pragma once

#include <string>
#include <vector>

#include "core/sentences/Sentence.h"

constexpr size_t kMaxSubtitleBytes = 16 * 1024 * 1024;

enum SubtitleStatus {
    kSubtitlesRead = 0,
    kSubtitlesMissing = 1,    // no such file
    kSubtitlesUnreadable = 2, // it cannot be opened or read, is no regular file (a FIFO is not
                              // opened), or is over kMaxSubtitleBytes
    kSubtitlesEmpty = 3,      // 0 bytes, or no cue with text
    kSubtitlesNotText = 4,    // control bytes, or not UTF-8
    kSubtitlesBadTime = 5,    // a time line that cannot be read
    kSubtitlesBackward = 6,   // a cue ends before it starts, or starts before the one before
    kSubtitlesOverlap = 7,    // a cue starts before the one before has ended
    kSubtitlesOutOfRange = 8, // a cue ends after the recording does
};

struct SubtitleCue {
    double start = 0.0; // seconds
    double end = 0.0;
    std::string text; // the cue's lines joined by spaces
};

struct SubtitleRead {
    int status = kSubtitlesMissing;
    int badCue = 0; // 1-based number of the cue a time status is about
    std::vector<SubtitleCue> cues;
};

// Parses the whole text of a subtitle file; vtt picks the WebVTT form.
SubtitleRead ParseSubtitles(const std::string& bytes, bool vtt);
// Reads and parses path (".vtt" by its extension, else SubRip).
SubtitleRead ReadSubtitleFile(const std::string& path);

// The first cue whose times are wrong for a recording of `seconds` (kSubtitlesBackward,
// kSubtitlesOverlap, kSubtitlesOutOfRange in read.status and read.badCue), else unchanged.
// A cue may end up to kSubtitleSlackSeconds after the recording.
constexpr double kSubtitleSlackSeconds = 1.0;
void CheckCueTimes(SubtitleRead& read, double seconds);

// The sentences of the cues, in order. A cue holding several sentences is split in the
// proportion of their characters; a sentence that runs over several cues takes the start
// of its first and the end of its last.
SentenceList CueSentences(const std::vector<SubtitleCue>& cues);
