/*
 * Splits the script with SplitWords and keeps each word three ways, deriving the normalised form
 * from the lower-cased one.
 */
#include "core/words/ScriptWords.h"

#include "core/phrase/Dictation.h"

std::vector<ScriptWord> ScriptWordsOf(const std::string& script) {
    std::vector<ScriptWord> words;
    for (const std::string& written : SplitWords(script)) {
        ScriptWord word;
        word.written = written;
        word.checked = LowerCaseWord(written);
        word.normalised = NormaliseWord(word.checked);
        words.push_back(word);
    }
    return words;
}
