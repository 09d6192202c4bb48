// Any bytes as an HTML transcript. Checked: text comes only from what is UTF-8 text, is UTF-8
// itself, has no tag brackets it did not decode, and every line is non-empty, trimmed and
// ends in a line break.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "core/podcast/HtmlTranscript.h"
#include "core/text/Utf8Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const HtmlTranscript read = HtmlTranscriptText(bytes);
    if (read.status != kHtmlTranscriptRead) {
        FUZZ_CHECK(read.text.empty());
        return 0;
    }
    FUZZ_CHECK(IsTranscriptText(bytes));
    FUZZ_CHECK(IsUtf8Text(read.text));
    FUZZ_CHECK(!read.text.empty() && read.text.back() == '\n');
    if (bytes.find("&lt;") == std::string::npos && bytes.find("&#") == std::string::npos)
        FUZZ_CHECK(read.text.find('<') == std::string::npos);
    size_t start = 0;
    while (start < read.text.size()) {
        const size_t end = read.text.find('\n', start);
        FUZZ_CHECK(end > start);
        FUZZ_CHECK(read.text[start] != ' ' && read.text[end - 1] != ' ');
        start = end + 1;
    }
    return 0;
}
