/*
 * Word-level tests on lower-case words, checked against fixed tables: function words, number
 * words, contractions, run-together forms, shared stems and spelling distance. Contractions are
 * found by their endings, with irregular n't stems put right. IsFunctionWord and
 * ContractionExpansions build on SplitContraction, and DifferInEnding builds on guessing stems
 * from a short list of endings. Nothing is kept between calls.
 */
#include "core/dictation/WordRules.h"

#include <algorithm>
#include <set>

namespace {

// Also holds the weak forms "'em", "o'" and "ya"; IsFunctionWord extends the list to contractions
// built on these words.
const std::set<std::string> kFunctionWords = {
    "a",     "an",    "the",   "to",     "of",    "and",   "or",    "but",    "nor",   "so",
    "if",    "than",  "that",  "this",   "these", "those", "there", "then",   "as",    "at",
    "in",    "on",    "for",   "from",   "with",  "by",    "into",  "onto",   "up",    "out",
    "about", "over",  "can",   "could",  "have",  "has",   "had",   "do",     "does",  "did",
    "will",  "would", "shall", "should", "may",   "might", "must",  "am",     "is",    "are",
    "was",   "were",  "be",    "been",   "being", "i",     "me",    "my",     "mine",  "you",
    "your",  "yours", "he",    "him",    "his",   "she",   "her",   "hers",   "it",    "its",
    "we",    "us",    "our",   "ours",   "they",  "them",  "their", "theirs", "some",  "any",
    "not",   "no",    "just",  "what",   "who",   "whom",  "which", "when",   "where", "how",
    "'em",   "o'",    "ya",
};

// IsNumberWord checks each hyphen-separated part against this list, so "twenty-first" counts but
// "forty-" (with an empty part) does not.
const std::set<std::string> kNumberWords = {
    "zero",     "oh",       "one",       "two",        "three",     "four",      "five",
    "six",      "seven",    "eight",     "nine",       "ten",       "eleven",    "twelve",
    "thirteen", "fourteen", "fifteen",   "sixteen",    "seventeen", "eighteen",  "nineteen",
    "twenty",   "thirty",   "forty",     "fifty",      "sixty",     "seventy",   "eighty",
    "ninety",   "hundred",  "thousand",  "million",    "billion",   "first",     "second",
    "third",    "fourth",   "fifth",     "sixth",      "seventh",   "eighth",    "ninth",
    "tenth",    "eleventh", "twelfth",   "thirteenth", "fifteenth", "twentieth", "thirtieth",
    "fortieth", "fiftieth", "hundredth", "thousandth", "half",      "dozen",
};

// An ending with one full word it may stand for. "'d" and "'s" each appear twice, so
// ContractionExpansions gives both readings while SplitContraction stops at the first match.
struct Contraction {
    const char* ending;
    const char* expanded;
};

// Longest endings first, so that "n't" is taken before "'t" could be.
const Contraction kContractions[] = {
    {"n't", "not"},  {"'re", "are"}, {"'ve", "have"}, {"'ll", "will"}, {"'m", "am"},
    {"'d", "would"}, {"'d", "had"},  {"'s", "is"},    {"'s", "has"},
};

struct RunTogether {
    const char* joined;
    const char* words;
};

// Words are separated by single blanks and split by splitBlanks for comparison.
const RunTogether kRunsTogether[] = {
    {"gimme", "give me"},       {"lemme", "let me"},      {"gonna", "going to"},
    {"wanna", "want to"},       {"gotta", "got to"},      {"hafta", "have to"},
    {"kinda", "kind of"},       {"sorta", "sort of"},     {"outta", "out of"},
    {"lotta", "lot of"},        {"dunno", "don't know"},  {"coulda", "could have"},
    {"shoulda", "should have"}, {"woulda", "would have"}, {"oughta", "ought to"},
    {"gotcha", "got you"},      {"betcha", "bet you"},    {"dontcha", "don't you"},
};

// stemsOf tries every ending that matches, so the order here does not change its result.
const char* const kEndings[] = {"ing", "ers", "'s", "s'", "es", "ed", "er", "s"};

bool endsWith(const std::string& word, const std::string& ending) {
    return word.size() >= ending.size() &&
           word.compare(word.size() - ending.size(), ending.size(), ending) == 0;
}

bool isVowelLetter(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// Keeps empty parts: "" gives {""} and "a  b" gives {"a", "", "b"}.
std::vector<std::string> splitBlanks(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t blank = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
    return words;
}

// The stems a word may be built on: the word itself, and for each ending it has, what is
// left (with a silent e put back, a doubled consonant made single, i made y).
std::set<std::string> stemsOf(const std::string& word) {
    // Example: "stopped" with "ed" adds "stopp", "stoppe" and, for the doubled consonant, "stop";
    // "tried" adds "tri", "trie" and "try". Bases under two letters are skipped.
    std::set<std::string> stems = {word};
    for (const char* ending : kEndings) {
        if (!endsWith(word, ending))
            continue;
        const std::string base = word.substr(0, word.size() - std::string(ending).size());
        if (base.size() < 2)
            continue;
        stems.insert(base);
        stems.insert(base + "e");
        const char last = base.back();
        if (base.size() >= 3 && last == base[base.size() - 2] && !isVowelLetter(last))
            stems.insert(base.substr(0, base.size() - 1));
        if (last == 'i')
            stems.insert(base.substr(0, base.size() - 1) + "y");
    }
    return stems;
}

} // namespace

bool IsFunctionWord(const std::string& word) {
    if (kFunctionWords.count(word))
        return true;
    std::string stem, ending;
    SplitContraction(word, stem, ending);
    return !ending.empty() && kFunctionWords.count(stem) > 0;
}

bool IsNumberWord(const std::string& word) {
    // Any digit makes a number word, so "3rd" and "1990s" count.
    if (std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return true;
    if (word.empty())
        return false;
    size_t start = 0;
    while (start <= word.size()) {
        const size_t hyphen = std::min(word.find('-', start), word.size());
        if (!kNumberWords.count(word.substr(start, hyphen - start)))
            return false;
        start = hyphen + 1;
    }
    return true;
}

void SplitContraction(const std::string& word, std::string& stem, std::string& ending) {
    // The word must be longer than the ending, so a bare "'s" stays whole with an empty ending.
    // Irregular n't stems become the full verb: "won't" gives "will", "can't" gives "can".
    stem = word;
    ending.clear();
    for (const Contraction& c : kContractions) {
        if (word.size() > std::string(c.ending).size() && endsWith(word, c.ending)) {
            ending = c.ending;
            stem = word.substr(0, word.size() - ending.size());
            break;
        }
    }
    if (ending != "n't")
        return;
    if (stem == "wo")
        stem = "will";
    else if (stem == "ca")
        stem = "can";
    else if (stem == "sha")
        stem = "shall";
    else if (stem == "ai")
        stem = "am";
}

std::vector<std::vector<std::string>> ContractionExpansions(const std::string& word) {
    // "he'd" gives {"he","would"} and {"he","had"}, and a word with no ending gives just itself.
    // "let's" is read only as "let us", and "can't" is also read as the single word "cannot".
    std::string stem, ending;
    SplitContraction(word, stem, ending);
    if (ending.empty())
        return {{word}};
    std::vector<std::vector<std::string>> expansions;
    for (const Contraction& c : kContractions) {
        if (ending == c.ending)
            expansions.push_back({stem, c.expanded});
    }
    if (word == "let's")
        expansions = {{"let", "us"}};
    if (word == "can't")
        expansions.push_back({"cannot"});
    return expansions;
}

bool IsRunTogether(const std::string& joined, const std::vector<std::string>& words) {
    // Only exact pairs from the table count: "gonna" against {"going","to"} is true, against
    // {"gone","to"} false.
    for (const RunTogether& run : kRunsTogether) {
        if (joined == run.joined && words == splitBlanks(run.words))
            return true;
    }
    return false;
}

bool DifferInEnding(const std::string& a, const std::string& b) {
    // True when the words differ but share a stem of two or more letters: "walked" and "walking"
    // share "walk", and "city" and "cities" share "city".
    if (a == b)
        return false;
    const std::set<std::string> stemsA = stemsOf(a);
    for (const std::string& stem : stemsOf(b)) {
        if (stem.size() >= 2 && stemsA.count(stem))
            return true;
    }
    return false;
}

int SpellingDistance(const std::string& a, const std::string& b) {
    // Edit distance that also counts swapping two adjacent letters as one edit, so "form" against
    // "from" is 1, not 2.
    const size_t n = a.size(), m = b.size();
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (size_t i = 0; i <= n; ++i)
        d[i][0] = static_cast<int>(i);
    for (size_t j = 0; j <= m; ++j)
        d[0][j] = static_cast<int>(j);
    for (size_t i = 1; i <= n; ++i) {
        for (size_t j = 1; j <= m; ++j) {
            const int change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

bool IsNearSpelling(const std::string& typed, const std::string& script) {
    const size_t length = std::max(typed.size(), script.size());
    // Allowed edits grow with the longer word: up to 4 letters 1, up to 8 letters 2, beyond that
    // 3. So "light" for "right" (5 letters, 1 edit) is near.
    const int allowed = length <= 4 ? 1 : length <= 8 ? 2 : 3;
    return SpellingDistance(typed, script) <= allowed;
}
