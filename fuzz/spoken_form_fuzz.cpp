// Any bytes as one script word (the check line's Shift_JIS bytes) and as a script: the word's
// readings and the script's words. Checked: at most kMaxReadings readings, none empty; a word
// of a spoken form's length is said in dictionary words only (lower-case letters and
// apostrophes); time and memory stay linear (libFuzzer's limits catch the rest).
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "core/words/ScriptWords.h"
#include "core/words/SpokenForm.h"

namespace {

bool isDictionaryWord(const std::string& word) {
    if (word.empty())
        return false;
    for (const char c : word)
        if (!((c >= 'a' && c <= 'z') || c == '\''))
            return false;
    return true;
}

void CheckWord(const std::string& word) {
    const std::vector<Reading> readings = SpokenReadings(word);
    FUZZ_CHECK(readings.size() <= kMaxReadings);
    for (const Reading& reading : readings) {
        FUZZ_CHECK(!reading.empty());
        for (const std::string& w : reading)
            FUZZ_CHECK(word.size() > kMaxSpokenFormBytes ? !w.empty() : isDictionaryWord(w));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckWord(bytes);
    for (const ScriptWord& word : ScriptWordsOf(bytes)) {
        FUZZ_CHECK(!word.checked.empty());
        CheckWord(word.checked);
    }
    return 0;
}
