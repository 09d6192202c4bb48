// Any bytes as a script and a dictation (split at the first NUL byte; without one the bytes
// are both): words, lower case, the normalised form and the check result. Checked: words
// hold no separator, lower-casing keeps the length, normalising never lengthens a word, and
// the result has one entry of a word's length per script word.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "core/phrase/Dictation.h"

namespace {

void CheckWords(const std::string& text) {
    for (const std::string& word : SplitWords(text)) {
        FUZZ_CHECK(!word.empty());
        FUZZ_CHECK(word.find_first_of(" \n") == std::string::npos);
        FUZZ_CHECK(LowerCaseWord(word).size() == word.size());
        FUZZ_CHECK(NormaliseWord(word).size() <= word.size());
    }
}

void CheckResult(const std::string& script, const std::string& dictation) {
    std::string result = "untouched";
    const std::vector<std::string> words = SplitWords(script);
    const bool checked = CheckDictationText(script, dictation, result);
    FUZZ_CHECK(checked == !words.empty());
    if (!checked) {
        FUZZ_CHECK(result == "untouched");
        return;
    }
    size_t expected = 1;
    for (const std::string& word : words)
        expected += word.size() + 1;
    FUZZ_CHECK(result.size() == expected);
    FUZZ_CHECK(result.front() == ' ' && result.back() == ' ');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');
    const std::string script = bytes.substr(0, split);
    const std::string dictation = split == std::string::npos ? bytes : bytes.substr(split + 1);
    CheckWords(script);
    CheckWords(dictation);
    CheckResult(script, dictation);
    return 0;
}
