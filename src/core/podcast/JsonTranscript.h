// The JSON transcript a podcast feed may link to: {"version": "1.0.0", "segments": [{"speaker",
// "startTime", "endTime", "body"}, ...]}, times in seconds from the recording's start.
// A segment whose body is one word gives that word's time as it stands; a longer one is a cue
// (with its speaker, empty when none). Segments must come in order and not run backwards.
// wx-free; reentrant.
#pragma once

#include <string>
#include <vector>

#include "core/sentences/SubtitleCues.h"

enum JsonTranscriptStatus {
    kJsonTranscriptRead = 0,
    kJsonTranscriptNotJson = 1,    // the text is no JSON (any JsonStatus but kJsonRead)
    kJsonTranscriptNoSegments = 2, // no "segments" array, or none with a body
    kJsonTranscriptBadSegment = 3, // a segment without numeric times, or ending before it starts
    kJsonTranscriptBackward = 4,   // a segment starting before the one before it
};

struct TranscriptWord {
    double start = 0.0; // seconds
    double end = 0.0;
    std::string text;
};

struct JsonTranscript {
    int status = kJsonTranscriptNoSegments;
    int badSegment = 0; // 1-based number of the segment a segment status is about
    std::vector<TranscriptWord> words;
    std::vector<SubtitleCue> cues;
    std::vector<std::string> cueSpeakers; // one for each cue, empty when not given
};

JsonTranscript ParseJsonTranscript(const std::string& bytes);
