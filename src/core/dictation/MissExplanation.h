// Why each script word the dictation did not write was missed: the typed words are lined up
// with the script's (a typed word may stand for one or two script words, two typed words
// for one or two), and each script word the check did not find (MatchScriptWords) is given
// one MissKind. Texts are Shift_JIS bytes as the check takes them; the dictionary holds the
// pronunciations of the words DictionaryWordsOfCheck names (without it, as when its read
// flag is false, no kind that needs sounds is given). wx-free; reentrant.
//
// The rules, first that applies: a capitalised word inside a sentence (or starting one but
// not in the dictionary) is 固有名詞; nothing typed for it: 機能語 for a function word, else
// 聞き落とし; two words on either side: 数 when the same number is written another way, 機能語
// for a contraction against its full form, else 語の切れ目 (the same letters, a known run
// such as "gimme", or sounds at most one phone apart). One word for one: 数 for a number
// for a number, つづり for the same sounds, 機能語 for a contraction's ending, 語尾 for the
// same stem with another ending, 機能語 for a function word for another, the contrast of a
// real word differing only in r/l, b/v, th/s or the vowels, 機能語 for a function word,
// つづり for a near spelling, else 聞き落とし.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/dictation/MissKind.h"
#include "core/words/PronouncingDictionary.h"

// One miss as the log names it: the typed words ("" when nothing was typed for them) and
// the script words they stand for, lower case without punctuation, blank-separated.
struct DictationMiss {
    std::string typed;
    std::string script;
    MissKind kind = MissKind::kNotHeard;
};

struct MissExplanation {
    std::vector<DictationMiss> misses; // in the script's order
    std::vector<bool> written;         // per script word: found by the check
    std::vector<MissKind> kinds;       // per script word; meaningless where written
};

// The words whose pronunciations the explanation may use.
std::set<std::string> DictionaryWordsOfCheck(const std::string& script,
                                             const std::string& dictation);

MissExplanation ExplainMisses(const std::string& script, const std::string& dictation,
                              const PronouncingEntries& dictionary);

// The log's text after "聞き違い: " (UTF-8): "light→right（似た音 r/l）, the（機能語）";
// empty when nothing was missed.
std::string MissListText(const MissExplanation& explanation);
