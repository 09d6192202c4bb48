/*
 * Parses the bytes with ParseJson and walks the "segments" array in order, sorting each segment
 * that has a body into a word or a cue. The first bad segment stops the walk and leaves every list
 * empty, with the status and badSegment telling which segment it was.
 */
#include "core/podcast/JsonTranscript.h"

#include <cmath>

#include "core/podcast/JsonValue.h"

namespace {

std::string trimmed(const std::string& text) {
    const char* const space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(space) + 1 - first);
}

// A time must be a finite number of 0 or more; a string such as "1.5" is refused.
bool readTime(const JsonValue& segment, const char* name, double& seconds) {
    const JsonValue* value = segment.Member(name);
    if (!value || value->kind != JsonKind::Number || !std::isfinite(value->number) ||
        value->number < 0.0)
        return false;
    seconds = value->number;
    return true;
}

std::string textMember(const JsonValue& segment, const char* name) {
    const JsonValue* value = segment.Member(name);
    return value && value->kind == JsonKind::String ? value->text : std::string();
}

// The segment's text and times into read; false with read.status set when they are wrong.
bool addSegment(const JsonValue& segment, int number, double& lastStart, JsonTranscript& read) {
    // Set before any check so that a failure names this segment.
    read.badSegment = number;
    const std::string body = trimmed(textMember(segment, "body"));
    // A segment without a body is skipped, even when its times are missing or wrong.
    if (body.empty())
        return true;
    double start = 0.0, end = 0.0;
    if (!readTime(segment, "startTime", start) || !readTime(segment, "endTime", end) ||
        end < start) {
        read.status = kJsonTranscriptBadSegment;
        return false;
    }
    // Equal starts pass, so two segments both at 4.0 s are kept in their order.
    if (start < lastStart) {
        read.status = kJsonTranscriptBackward;
        return false;
    }
    lastStart = start;
    if (body.find_first_of(" \t\r\n") == std::string::npos) {
        read.words.push_back({start, end, body});
    } else {
        read.cues.push_back({start, end, body});
        // Pushed with each cue so that cueSpeakers[i] belongs to cues[i].
        read.cueSpeakers.push_back(trimmed(textMember(segment, "speaker")));
    }
    return true;
}

} // namespace

JsonTranscript ParseJsonTranscript(const std::string& bytes) {
    JsonTranscript read;
    JsonValue root;
    if (ParseJson(bytes, root) != kJsonRead) {
        read.status = kJsonTranscriptNotJson;
        return read;
    }
    const JsonValue* segments = root.Member("segments");
    // A missing or non-array "segments" leaves the default kJsonTranscriptNoSegments.
    if (!segments || segments->kind != JsonKind::Array)
        return read;
    double lastStart = 0.0;
    int number = 0;
    for (const JsonValue& segment : segments->items) {
        if (!addSegment(segment, ++number, lastStart, read)) {
            read.words.clear();
            read.cues.clear();
            read.cueSpeakers.clear();
            return read;
        }
    }
    read.badSegment = 0;
    read.status =
        read.words.empty() && read.cues.empty() ? kJsonTranscriptNoSegments : kJsonTranscriptRead;
    return read;
}
