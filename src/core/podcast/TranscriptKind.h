// The kinds of transcript a feed may link to, told by their MIME type, and which of an
// episode's transcripts is read: the first of the best kind in the order JSON (word times),
// WebVTT (cues with voices), SubRip, HTML, plain text. wx-free; reentrant.
#pragma once

#include <vector>

#include "core/podcast/Episode.h"

// In order of preference: a smaller value is better.
enum class TranscriptKind { Json, Vtt, Srt, Html, Text, None };

// The kind of a MIME type ("text/vtt; charset=utf-8" is Vtt; case is ignored); None for any
// other type.
TranscriptKind TranscriptKindOfType(const std::string& type);

// The index of the transcript to read among links, -1 when none is of a known kind.
int BestTranscript(const std::vector<TranscriptLink>& links);

// The kind's name as the episode list shows it ("JSON", "VTT", "SRT", "HTML", "テキスト",
// "なし").
const char* TranscriptKindName(TranscriptKind kind);
