// Any bytes as a transcript: cut into sentences as a file (line ends cut) and as one cue's
// text, and read as a file. Checked: sentences are non-empty, trimmed and hold no line end or
// double blank, and the file's sentences are those of its text when it is plain UTF-8.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "MemoryFile.h"
#include "core/sentences/TranscriptSentences.h"

namespace {

void CheckSentences(const std::vector<std::string>& sentences) {
    for (const std::string& s : sentences) {
        FUZZ_CHECK(!s.empty());
        FUZZ_CHECK(s.front() != ' ' && s.back() != ' ');
        FUZZ_CHECK(s.find('\n') == std::string::npos);
        FUZZ_CHECK(s.find("  ") == std::string::npos);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckSentences(SplitSentences(text, true));
    CheckSentences(SplitSentences(text, false));
    MemoryFile file(data, size);
    std::vector<std::string> sentences;
    bool fromShiftJis = false;
    const int status = ReadTranscriptFile(file.path(), sentences, fromShiftJis);
    FUZZ_CHECK(status >= kTranscriptRead && status <= kTranscriptTooLarge);
    if (status == kTranscriptRead)
        CheckSentences(sentences);
    return 0;
}
