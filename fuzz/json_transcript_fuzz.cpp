// Any bytes as a JSON text and as a JSON transcript. Checked: every string read is UTF-8, a
// failure hands back no half tree, and a transcript read keeps its segments' rules: words
// without white space, times finite and not backwards, one speaker for each cue.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "core/podcast/JsonTranscript.h"
#include "core/podcast/JsonValue.h"
#include "core/text/Utf8Text.h"

namespace {

void CheckStrings(const JsonValue& value) {
    if (value.kind == JsonKind::String)
        FUZZ_CHECK(IsUtf8Text(value.text));
    for (const JsonValue& item : value.items)
        CheckStrings(item);
    for (const auto& member : value.members) {
        FUZZ_CHECK(IsUtf8Text(member.first));
        CheckStrings(member.second);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    JsonValue value;
    const int status = ParseJson(bytes, value);
    if (status == kJsonRead)
        CheckStrings(value);
    else
        FUZZ_CHECK(value.kind == JsonKind::Null && value.items.empty() && value.members.empty());

    const JsonTranscript read = ParseJsonTranscript(bytes);
    FUZZ_CHECK(read.cues.size() == read.cueSpeakers.size());
    if (read.status != kJsonTranscriptRead) {
        FUZZ_CHECK(read.words.empty() && read.cues.empty());
        return 0;
    }
    for (const TranscriptWord& word : read.words) {
        FUZZ_CHECK(!word.text.empty() && word.text.find_first_of(" \t\r\n") == std::string::npos);
        FUZZ_CHECK(std::isfinite(word.start) && word.start >= 0.0 && word.end >= word.start);
    }
    for (const SubtitleCue& cue : read.cues)
        FUZZ_CHECK(std::isfinite(cue.end) && cue.start >= 0.0 && cue.end >= cue.start);
    return 0;
}
