/*
 * Lines the typed dictation up with the script and gives each script word the check did not write
 * a MissKind. ExplainMisses splits both texts into normalised words. Explainer::Align finds the
 * cheapest alignment as blocks of at most two words a side, and Explainer::KindOf names each
 * unwritten script word in a block. Alignment and naming both use joinOf, so a two-word block that
 * Align accepted is explained by the same join. The Explainer keeps references to the script
 * words, typed words and dictionary, so they must outlive it.
 */
#include "core/dictation/MissExplanation.h"

#include <algorithm>

#include "core/dictation/PhoneContrast.h"
#include "core/dictation/WordRules.h"
#include "core/phrase/Dictation.h"
#include "core/phrase/ShiftJis.h"
#include "core/words/ScriptWords.h"
#include "core/words/SpokenForm.h"

namespace {

using Words = std::vector<std::string>;

// A run of script words and the typed words lined up with them (either may be empty).
struct Block {
    // Begin values index the script's and the typed word lists. Align yields counts of 0 to 2 on
    // each side, never 0 on both, and every script word lands in exactly one block.
    int scriptBegin = 0;
    int scriptCount = 0;
    int typedBegin = 0;
    int typedCount = 0;
};

// How two or more words on one side stand for the other side's.
enum class Join { kNone, kBoundary, kContraction, kNumber };

// Every cell starts at this cost. A join that does not hold also costs this, so adding it can
// never lower a cell.
constexpr double kUnreachable = 1e9;
// At 0.3, a join costs less than leaving out a script word (0.9 or 1.0). So two script words
// joined to one typed word beat matching one word and dropping the other.
constexpr double kJoinCost = 0.3;

std::string joined(const Words& words, const char* separator) {
    std::string out;
    for (const std::string& word : words)
        out += (out.empty() ? "" : separator) + word;
    return out;
}

// Apostrophes and hyphens are dropped, so joinOf sees {"any","more"} and {"anymore"}, or
// {"well-known"} and {"well","known"}, as the same letters.
std::string lettersOf(const Words& words) {
    std::string out;
    for (const char c : joined(words, ""))
        if (c != '\'' && c != '-')
            out += c;
    return out;
}

// Every way of writing words out: each word's expansions one after the other.
std::set<Words> expansionsOf(const Words& words) {
    // Starts from one empty form and extends every form by every expansion of the next word. So
    // {"i'd","go"} gives {i,would,go} and {i,had,go}, while no words give the single empty form.
    std::set<Words> out = {{}};
    for (const std::string& word : words) {
        std::set<Words> next;
        for (const Words& start : out) {
            for (const Words& expansion : ContractionExpansions(word)) {
                Words longer = start;
                longer.insert(longer.end(), expansion.begin(), expansion.end());
                next.insert(longer);
            }
        }
        out = next;
    }
    return out;
}

// Every way of saying words, each as its dictionary words joined by blanks.
std::set<std::string> readingsOf(const Words& words) {
    std::set<std::string> out = {""};
    for (const std::string& word : words) {
        std::vector<Reading> readings = SpokenReadings(word);
        // A word with no reading is read as itself, so an unknown word never empties the product.
        if (readings.empty())
            readings.push_back({word});
        std::set<std::string> next;
        for (const std::string& start : out)
            for (const Reading& reading : readings)
                next.insert(start + (start.empty() ? "" : " ") + joined(reading, " "));
        out = next;
    }
    return out;
}

bool share(const std::set<std::string>& a, const std::set<std::string>& b) {
    return std::any_of(a.begin(), a.end(), [&](const std::string& x) { return b.count(x) > 0; });
}

class Explainer {
public:
    // Only the normalised script words are copied; the three arguments are held by reference.
    Explainer(const std::vector<ScriptWord>& script, const Words& typed,
              const PronouncingEntries& dictionary)
        : m_script(script), m_typed(typed), m_dictionary(dictionary) {
        for (const ScriptWord& word : script)
            m_scriptText.push_back(word.normalised);
    }

    std::vector<Block> Align() const;
    MissKind KindOf(const Block& block, int scriptWord) const;

private:
    // The dictionary's pronunciations of a word, or nullptr.
    const std::vector<Phones>* known(const std::string& word) const {
        // Without a read dictionary every lookup fails, so soundsOf is empty and each rule that
        // needs sounds falls through.
        return m_dictionary.read ? m_dictionary.Find(word) : nullptr;
    }
    std::vector<Phones> soundsOf(const std::string& word) const;
    std::vector<Phones> soundsOf(const Words& words) const;
    double substitutionCost(const std::string& typed, const std::string& script) const;
    Join joinOf(const Words& typed, const Words& script) const;
    MissKind oneForOne(const std::string& typed, const std::string& script) const;
    bool isName(int scriptWord) const;
    bool startsSentence(int scriptWord) const;

    const std::vector<ScriptWord>& m_script;
    Words m_scriptText;
    const Words& m_typed;
    const PronouncingEntries& m_dictionary;
};

// Dictionary pronunciations come first. Otherwise the word is spoken through its first reading,
// each part adding its first pronunciation, which gives one sequence, or nothing if any part is
// unknown or the reading is the word itself.
std::vector<Phones> Explainer::soundsOf(const std::string& word) const {
    if (const std::vector<Phones>* phones = known(word))
        return *phones;
    const std::vector<Reading> readings = SpokenReadings(word);
    if (readings.empty() || readings[0] == Reading{word})
        return {};
    Phones phones;
    for (const std::string& part : readings[0]) {
        const std::vector<Phones>* partPhones = known(part);
        if (!partPhones)
            return {};
        phones += (phones.empty() ? "" : " ") + partPhones->front();
    }
    return {phones};
}

// The words' sounds one after the other, from the first two pronunciations of each.
std::vector<Phones> Explainer::soundsOf(const Words& words) const {
    // Starts from one empty sequence, and each word multiplies the count by up to two, so k words
    // give at most 2^k. One word without sounds empties the result.
    std::vector<Phones> out = {""};
    for (const std::string& word : words) {
        const std::vector<Phones> sounds = soundsOf(word);
        if (sounds.empty())
            return {};
        std::vector<Phones> next;
        for (const Phones& start : out)
            for (size_t a = 0; a < std::min<size_t>(2, sounds.size()); ++a)
                next.push_back(start + (start.empty() ? "" : " ") + sounds[a]);
        out = next;
    }
    return out;
}

double Explainer::substitutionCost(const std::string& typed, const std::string& script) const {
    if (typed == script)
        return 0;
    // Similarity starts from spelling, and each rule below can only raise it. Cost is 2(1 −
    // similarity): "light" for "right" is 1 edit in 5 letters, so similarity 0.8 and cost 0.4. At
    // 0.34 the cost is 1.32, and below it the cost jumps to 1.99.
    const double letters = static_cast<double>(std::max(typed.size(), script.size()));
    double similar = 1.0 - SpellingDistance(typed, script) / std::max(letters, 1.0);
    const std::vector<Phones> a = soundsOf(typed), b = soundsOf(script);
    if (!a.empty() && !b.empty()) {
        // The phone count is the longer first pronunciation's blanks plus one, so 1 phone apart
        // out of 4 phones gives 0.75.
        const double phones =
            static_cast<double>(std::max(std::count(a[0].begin(), a[0].end(), ' '),
                                         std::count(b[0].begin(), b[0].end(), ' ')) +
                                1);
        similar = std::max(similar, 1.0 - PhoneDistance(a, b) / phones);
    }
    if (IsNumberWord(typed) && IsNumberWord(script))
        similar = std::max(similar, share(readingsOf({typed}), readingsOf({script})) ? 1.0 : 0.6);
    if (IsFunctionWord(typed) && IsFunctionWord(script))
        similar = std::max(similar, 0.5);
    if (DifferInEnding(typed, script))
        similar = std::max(similar, 0.7);
    // Unlike words cost a little less than a deletion and an insertion, so that where
    // both line up one for one the typed word is shown for the script's.
    return similar < 0.34 ? 1.99 : 2.0 * (1.0 - similar);
}

// Align prices kNone as unreachable, and KindOf maps the other results to kinds. The number test
// runs before the contraction test.
Join Explainer::joinOf(const Words& typed, const Words& script) const {
    // A word the same at either end lines up on its own.
    if (typed.front() == script.front() || typed.back() == script.back())
        return Join::kNone;
    const bool number = std::any_of(script.begin(), script.end(), IsNumberWord);
    if (number && share(readingsOf(typed), readingsOf(script)))
        return Join::kNumber;
    // Needs a single word on one side whose expansion equals the other side's: {"i'm"} against
    // {"i","am"} is kContraction.
    const std::set<Words> typedForms = expansionsOf(typed);
    for (const Words& form : expansionsOf(script))
        if (typedForms.count(form) && (typed.size() == 1 || script.size() == 1))
            return typed.size() != script.size() ? Join::kContraction : Join::kBoundary;
    if (lettersOf(typed) == lettersOf(script))
        return Join::kBoundary;
    if ((typed.size() == 1 && IsRunTogether(typed[0], script)) ||
        (script.size() == 1 && IsRunTogether(script[0], typed)))
        return Join::kBoundary;
    // Sounds at most one phone apart count as a boundary only when the script's first
    // pronunciation has at least four phones (three blanks).
    const std::vector<Phones> a = soundsOf(typed), b = soundsOf(script);
    if (!a.empty() && !b.empty() && PhoneDistance(a, b) <= 1 &&
        std::count(b[0].begin(), b[0].end(), ' ') >= 3)
        return Join::kBoundary;
    return Join::kNone;
}

// Word-level edit distance. cost[i][j] is the cheapest alignment of the first i script words with
// the first j typed words, and step[i][j] the step taken last. A deletion costs 0.9 for a function
// word, else 1.0, and an extra typed word costs 1.0.
std::vector<Block> Explainer::Align() const {
    const int n = static_cast<int>(m_scriptText.size());
    const int m = static_cast<int>(m_typed.size());
    std::vector<std::vector<double>> cost(n + 1, std::vector<double>(m + 1, kUnreachable));
    std::vector<std::vector<std::pair<int, int>>> step(n + 1,
                                                       std::vector<std::pair<int, int>>(m + 1));
    cost[0][0] = 0;
    // Steps (script words, typed words), in the order that wins a tie.
    const std::pair<int, int> kSteps[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 0}, {0, 1}};
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= m; ++j) {
            for (const auto& [a, b] : kSteps) {
                if (a > i || b > j || cost[i - a][j - b] >= kUnreachable)
                    continue;
                double c;
                if (a == 1 && b == 1) {
                    c = substitutionCost(m_typed[j - 1], m_scriptText[i - 1]);
                } else if (b == 0) {
                    c = IsFunctionWord(m_scriptText[i - 1]) ? 0.9 : 1.0;
                } else if (a == 0) {
                    c = 1.0;
                } else {
                    const Words typed(m_typed.begin() + (j - b), m_typed.begin() + j);
                    const Words script(m_scriptText.begin() + (i - a), m_scriptText.begin() + i);
                    c = joinOf(typed, script) == Join::kNone ? kUnreachable : kJoinCost;
                }
                // The strict comparison keeps the step listed earlier in kSteps on a tie.
                if (cost[i - a][j - b] + c < cost[i][j]) {
                    cost[i][j] = cost[i - a][j - b] + c;
                    step[i][j] = {a, b};
                }
            }
        }
    }
    std::vector<Block> blocks;
    // Deletions and insertions reach every cell, so tracing back from (n, m) always ends at (0,
    // 0). Example: script "going to", typed "gonna" gives one block {0, 2, 0, 1} at cost 0.3. The
    // other route, "going" for "gonna" plus dropping "to", costs 0.8 + 0.9.
    for (int i = n, j = m; i > 0 || j > 0;) {
        const auto [a, b] = step[i][j];
        blocks.push_back(Block{i - a, a, j - b, b});
        i -= a;
        j -= b;
    }
    std::reverse(blocks.begin(), blocks.end());
    return blocks;
}

// Closing quotes, brackets and apostrophes are stripped from the previous word first. The listed
// titles end in a period without ending a sentence, so the word after "dr." does not start one.
bool Explainer::startsSentence(int scriptWord) const {
    if (scriptWord == 0)
        return true;
    std::string before = m_script[scriptWord - 1].checked;
    while (!before.empty() &&
           (before.back() == '"' || before.back() == ')' || before.back() == '\''))
        before.pop_back();
    if (before.empty())
        return false;
    static const std::set<std::string> kTitles = {"mr.", "mrs.", "ms.", "dr.", "st.", "jr.", "sr."};
    const char last = before.back();
    return (last == '.' || last == '?' || last == '!') && !kTitles.count(before);
}

// A name has a capital A–Z after any opening quotes or brackets and is not "i", an "i'" form or a
// number. It must also sit inside a sentence, or start one while the dictionary has no sounds for
// it. "Tokyo" mid-sentence is a name; a sentence-initial "The" is not.
bool Explainer::isName(int scriptWord) const {
    const std::string& written = m_script[scriptWord].written;
    const size_t first = written.find_first_not_of("\"'(");
    if (first == std::string::npos || written[first] < 'A' || written[first] > 'Z')
        return false;
    const std::string& word = m_scriptText[scriptWord];
    if (word == "i" || word.rfind("i'", 0) == 0 || IsNumberWord(word))
        return false;
    if (!startsSentence(scriptWord))
        return true;
    return m_dictionary.read && soundsOf(word).empty();
}

MissKind Explainer::oneForOne(const std::string& typed, const std::string& script) const {
    if (IsNumberWord(script) &&
        (IsNumberWord(typed) || share(readingsOf({typed}), readingsOf({script}))))
        return MissKind::kNumber;
    const std::vector<Phones> a = soundsOf(typed), b = soundsOf(script);
    if (!a.empty() && !b.empty() && SameSounds(a, b))
        return MissKind::kSpelling;
    std::string typedStem, typedEnding, scriptStem, scriptEnding;
    SplitContraction(typed, typedStem, typedEnding);
    SplitContraction(script, scriptStem, scriptEnding);
    // Same stem with different contraction endings, such as "he'll" for "he'd". A bare word
    // against its "'s" form is left out here, so "it" for "it's" goes on to DifferInEnding and is
    // kEnding.
    if (typedStem == scriptStem && typedEnding != scriptEnding &&
        typedEnding + scriptEnding != "'s")
        return MissKind::kFunctionWord;
    if (DifferInEnding(typed, script))
        return MissKind::kEnding;
    if (IsFunctionWord(typed) && IsFunctionWord(script))
        return MissKind::kFunctionWord;
    // The sound contrast is tried only when the typed word is a dictionary word.
    if (known(typed) && !b.empty()) {
        const MissKind contrast = SoundContrast(a, b);
        if (contrast != MissKind::kNotHeard)
            return contrast;
    }
    const bool near = IsNearSpelling(typed, script);
    // A near spelling that is no dictionary word counts as a misspelling. A near spelling that is
    // a real word is called kSpelling only after the function-word test.
    if (near && !known(typed))
        return MissKind::kSpelling;
    if (IsFunctionWord(script))
        return MissKind::kFunctionWord;
    return near ? MissKind::kSpelling : MissKind::kNotHeard;
}

// A name beats every other rule, even inside a join block. Every other script word of a two-word
// block gets the same kind from joinOf, with kBoundary as the fallback.
MissKind Explainer::KindOf(const Block& block, int scriptWord) const {
    if (isName(scriptWord))
        return MissKind::kName;
    if (block.typedCount == 0)
        return IsFunctionWord(m_scriptText[scriptWord]) ? MissKind::kFunctionWord
                                                        : MissKind::kNotHeard;
    const Words typed(m_typed.begin() + block.typedBegin,
                      m_typed.begin() + block.typedBegin + block.typedCount);
    if (block.typedCount == 1 && block.scriptCount == 1)
        return oneForOne(typed[0], m_scriptText[scriptWord]);
    const Words script(m_scriptText.begin() + block.scriptBegin,
                       m_scriptText.begin() + block.scriptBegin + block.scriptCount);
    switch (joinOf(typed, script)) {
    case Join::kNumber:
        return MissKind::kNumber;
    case Join::kContraction:
        return MissKind::kFunctionWord;
    default:
        return MissKind::kBoundary;
    }
}

Words typedWords(const std::string& dictation) {
    Words words;
    for (const std::string& word : SplitWords(dictation)) {
        const std::string normalised = NormaliseWord(LowerCaseWord(word));
        if (!normalised.empty())
            words.push_back(normalised);
    }
    return words;
}

std::string wordsText(const Words& words, int begin, int count) {
    return joined(Words(words.begin() + begin, words.begin() + begin + count), " ");
}

} // namespace

// These are the words soundsOf may look up, either directly or as parts of a spoken reading.
std::set<std::string> DictionaryWordsOfCheck(const std::string& script,
                                             const std::string& dictation) {
    std::set<std::string> words;
    Words all = typedWords(dictation);
    for (const ScriptWord& word : ScriptWordsOf(script))
        all.push_back(word.normalised);
    for (const std::string& word : all) {
        words.insert(word);
        for (const Reading& reading : SpokenReadings(word))
            words.insert(reading.begin(), reading.end());
    }
    return words;
}

MissExplanation ExplainMisses(const std::string& script, const std::string& dictation,
                              const PronouncingEntries& dictionary) {
    const std::vector<ScriptWord> scriptWords = ScriptWordsOf(script);
    const Words typed = typedWords(dictation);
    MissExplanation out;
    // out.written is indexed by script word, so it must hold one flag per word of
    // ScriptWordsOf(script).
    out.written = MatchScriptWords(script, dictation);
    out.kinds.assign(scriptWords.size(), MissKind::kNotHeard);
    const Explainer explainer(scriptWords, typed, dictionary);
    Words scriptText;
    for (const ScriptWord& word : scriptWords)
        scriptText.push_back(word.normalised);
    // Each block with an unwritten script word becomes one miss, carrying the whole block's texts
    // and the kind of its first unwritten word. Blocks of typed words alone add nothing.
    for (const Block& block : explainer.Align()) {
        bool missed = false;
        MissKind first = MissKind::kNotHeard;
        for (int k = block.scriptBegin; k < block.scriptBegin + block.scriptCount; ++k) {
            if (out.written[k])
                continue;
            out.kinds[k] = explainer.KindOf(block, k);
            first = missed ? first : out.kinds[k];
            missed = true;
        }
        if (missed)
            out.misses.push_back(
                DictationMiss{wordsText(typed, block.typedBegin, block.typedCount),
                              wordsText(scriptText, block.scriptBegin, block.scriptCount), first});
    }
    return out;
}

// Misses are joined by ", ", and the typed part and its arrow are left out when nothing was typed.
// Texts are converted from Shift_JIS only here.
std::string MissListText(const MissExplanation& explanation) {
    std::string text;
    for (const DictationMiss& miss : explanation.misses) {
        text += text.empty() ? "" : ", ";
        if (!miss.typed.empty())
            text += ShiftJisToUtf8(miss.typed) + "→";
        text += ShiftJisToUtf8(miss.script) + "（" + MissKindLabel(miss.kind) + "）";
    }
    return text;
}
