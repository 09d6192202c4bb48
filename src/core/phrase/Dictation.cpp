/*
 * Checks a typed dictation against a script, both Shift_JIS byte strings. Each side is split into
 * blank-separated words and lower-cased, and each word is then normalised through kNormalisation
 * before the two are compared. CheckDictationText turns the per-word matches from MatchScriptWords
 * into a masked line and a score. Byte scanning steps by ShiftJisCharLength, so the second byte of
 * a two-byte character is never treated as ASCII.
 */
#include "core/phrase/Dictation.h"

#include "core/phrase/ShiftJis.h"

namespace {

// In kNormalisation the order matters: "&quot;" is removed before ";", because the ";" step would
// otherwise turn it into "&quot", which no later step removes.
struct Replacement {
    const char* from;
    const char* to;
};

// Applied one after the other, each to every occurrence.
const Replacement kNormalisation[] = {
    {"&amp;", "and"}, {"&quot;", ""}, {".", ""},        {",", ""},        {"?", ""},
    {"!", ""},        {"\"", ""},     {"\x81\x67", ""}, {"\x81\x68", ""}, {"\x81\x66", "'"},
    {":", ""},        {";", ""},      {"(", ""},        {")", ""},
};

// Replaces every occurrence of from that starts on a character boundary.
std::string replaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text.compare(pos, from.size(), from) == 0) {
            out += to;
            pos += from.size();
            continue;
        }
        // A lead byte at the very end counts as one byte, so the loop always advances and ends.
        const size_t length = ShiftJisCharLength(text, pos);
        out.append(text, pos, length);
        pos += length;
    }
    return out;
}

std::vector<std::string> lowerCaseWords(const std::string& text) {
    std::vector<std::string> words = SplitWords(text);
    for (std::string& word : words)
        word = LowerCaseWord(word);
    return words;
}

} // namespace

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        // Tabs and CR stay inside words, so "a\tb" is one word.
        if (c == ' ' || c == '\n') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

std::string LowerCaseWord(const std::string& word) {
    std::string out = word;
    for (size_t pos = 0; pos < out.size(); pos += ShiftJisCharLength(out, pos)) {
        if (out[pos] >= 'A' && out[pos] <= 'Z')
            out[pos] = static_cast<char>(out[pos] - 'A' + 'a');
    }
    return out;
}

std::string NormaliseWord(const std::string& word) {
    std::string out = word;
    for (const Replacement& step : kNormalisation)
        out = replaceAll(out, step.from, step.to);
    return out;
}

std::vector<bool> MatchScriptWords(const std::string& script, const std::string& dictation) {
    std::vector<std::string> dictated;
    for (const std::string& word : lowerCaseWords(dictation))
        dictated.push_back(NormaliseWord(word));
    std::vector<bool> matched;
    for (const std::string& word : lowerCaseWords(script)) {
        const std::string normalised = NormaliseWord(word);
        bool found = false;
        for (const std::string& candidate : dictated)
            found = found || candidate == normalised;
        matched.push_back(found);
    }
    return matched;
}

bool CheckDictationText(const std::string& script, const std::string& dictation,
                        std::string& result, DictationScore* score) {
    const std::vector<std::string> scriptWords = lowerCaseWords(script);
    if (scriptWords.empty())
        return false;
    const std::vector<bool> matched = MatchScriptWords(script, dictation);
    result = " ";
    int correct = 0;
    for (size_t i = 0; i < scriptWords.size(); ++i) {
        const std::string& word = scriptWords[i];
        // The word shown is lower-cased but not normalised, and masking counts bytes: script "Hi,
        // Bob" with dictation "hi" gives " hi, --- " and a score of 1 of 2.
        result += matched[i] ? word : std::string(word.size(), '-');
        result += ' ';
        correct += matched[i] ? 1 : 0;
    }
    if (score)
        *score = DictationScore{correct, static_cast<int>(scriptWords.size())};
    return true;
}
