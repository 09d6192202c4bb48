// Any bytes as a subtitle file (the first byte picks WebVTT or SubRip): the cues, their check
// against a recording of an hour and their sentences. Checked: a time status names a cue that
// exists, and every sentence has its text and lies in order within the cues' times.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "core/sentences/SubtitleCues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const bool vtt = data[0] & 1;
    SubtitleRead read =
        ParseSubtitles(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), vtt);
    FUZZ_CHECK(read.status >= kSubtitlesRead && read.status <= kSubtitlesOutOfRange);
    CheckCueTimes(read, 3600.0);
    if (read.status >= kSubtitlesBackward)
        FUZZ_CHECK(read.badCue >= 1 && read.badCue <= int(read.cues.size()));
    if (read.status != kSubtitlesRead)
        return 0;
    const SentenceList sentences = CueSentences(read.cues);
    double last = read.cues.front().start;
    for (const Sentence& sentence : sentences) {
        FUZZ_CHECK(!sentence.text.empty());
        FUZZ_CHECK(sentence.start >= last - 1e-9 && sentence.end >= sentence.start - 1e-9);
        FUZZ_CHECK(sentence.end <= read.cues.back().end + 1e-9);
        last = sentence.start;
    }
    return 0;
}
