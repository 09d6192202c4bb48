// The dictation check on Shift_JIS byte strings: words, lower case, the normalised form
// used for comparing, and the masked result text. wx-free; reentrant.
#pragma once

#include <string>
#include <vector>

// Words of text: line ends ("\n") count as blanks, only the blank separates, runs of blanks
// separate like one, and no empty words arise.
std::vector<std::string> SplitWords(const std::string& text);

// ASCII capitals A-Z to lower case. The second byte of a two-byte Shift_JIS character is
// left alone, even where it has the value of a capital.
std::string LowerCaseWord(const std::string& word);

// The word with "&amp;" -> "and", "&quot;" . , ? ! " “ ” : ; ( ) removed and ’ -> ' ,
// replaced in that order. Matches are taken at character boundaries only.
std::string NormaliseWord(const std::string& word);

// The score of a check: script words written out, of all script words (repeats count).
struct DictationScore {
    int correct = 0;
    int total = 0;
};

// Per script word (as SplitWords gives them, in order): whether some dictated word has its
// normalised form (both lower-cased first). The one matching rule of the check.
std::vector<bool> MatchScriptWords(const std::string& script, const std::string& dictation);

// Builds the check result of script against dictation: a blank, then every script word
// (lower-cased) followed by a blank, written out when some dictated word has the same
// normalised form and otherwise as one '-' per byte. Returns false, leaving result (and
// score) alone, when the script has no words. score, when given, receives the counts.
bool CheckDictationText(const std::string& script, const std::string& dictation,
                        std::string& result, DictationScore* score = nullptr);
