/*
 * Turns a script word's readings into phone strings for the aligner. Each token is first looked up
 * whole in the dictionary. Failing that, a known ending is split off and the stem's pronunciations
 * get the ending's phones. Failing that, the guess is used. A reading's tokens are combined into
 * whole-word pronunciations, and the readings' lists are then interleaved, deduplicated and capped
 * at kMaxPronunciations. DictionaryWordsFor lists the same tokens and stems that these lookups ask
 * for.
 */
#include "core/words/WordPronunciation.h"

#include <sstream>

namespace {

struct Ending {
    const char* spelling;
    const char* phones; // "" for 's, whose sound depends on the stem's last phone
};

// The endings are tried in this order, and the first one whose stem is in the dictionary wins;
// "n't" keeps the "n" off the stem, so "don't" looks up "do".
const Ending kEndings[] = {{"'s", ""},  {"'ll", "L"}, {"'re", "R"},     {"'ve", "V"},
                           {"'d", "D"}, {"'m", "M"},  {"n't", "AH N T"}};

bool endsWith(const std::string& text, const std::string& end) {
    // The test is strictly longer, so a token that is only the ending, such as "'s", never yields
    // an empty stem.
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string lastPhone(const Phones& phones) {
    // Phones are separated by blanks; with no blank, the whole string is one phone.
    const size_t blank = phones.rfind(' ');
    return blank == std::string::npos ? phones : phones.substr(blank + 1);
}

// The sound of 's after a stem: IH Z after a hissing sound, S after another voiceless one,
// else Z.
std::string possessivePhones(const Phones& stem) {
    // For "K AE T" the last phone is T, so the ending is S; for "B AH S" it is IH Z; for "D AO G"
    // it is Z.
    const std::string last = lastPhone(stem);
    for (const char* hiss : {"S", "Z", "SH", "ZH", "CH", "JH"}) {
        if (last == hiss)
            return "IH Z";
    }
    for (const char* voiceless : {"P", "T", "K", "F", "TH"}) {
        if (last == voiceless)
            return "S";
    }
    return "Z";
}

std::vector<Phones> tokenPhones(const std::string& token, const PronouncingEntries& dictionary,
                                const PhoneGuess& guess) {
    // A whole entry, such as a contraction the dictionary lists, is preferred to splitting off an
    // ending.
    if (const std::vector<Phones>* found = dictionary.Find(token))
        return *found;
    for (const Ending& ending : kEndings) {
        if (!endsWith(token, ending.spelling))
            continue;
        const std::string stem =
            token.substr(0, token.size() - std::string(ending.spelling).size());
        // Each of the stem's pronunciations gets its own ending, and the sound of 's is chosen
        // separately for each one.
        if (const std::vector<Phones>* found = dictionary.Find(stem)) {
            std::vector<Phones> phones;
            for (const Phones& p : *found) {
                const std::string end = *ending.phones ? ending.phones : possessivePhones(p);
                phones.push_back(p + " " + end);
            }
            return phones;
        }
    }
    // With no guess function, or an empty guess, the token has no pronunciation, and the caller
    // drops its reading.
    const Phones guessed = guess ? guess(token) : Phones();
    if (guessed.empty())
        return {};
    return {guessed};
}

// Every combination of the words' pronunciations in order, the earlier ones varying last,
// until `limit` are collected.
void combine(const std::vector<std::vector<Phones>>& words, size_t index, const Phones& sofar,
             size_t limit, std::vector<Phones>& out) {
    // Once the limit is reached, every deeper call returns at once, so the search stops early
    // instead of enumerating every combination.
    if (out.size() >= limit)
        return;
    if (index == words.size()) {
        // Different token choices can join into the same string, so duplicates are skipped and the
        // limit counts distinct pronunciations only.
        for (const Phones& p : out) {
            if (p == sofar)
                return;
        }
        out.push_back(sofar);
        return;
    }
    for (const Phones& p : words[index])
        combine(words, index + 1, sofar.empty() ? p : sofar + " " + p, limit, out);
}

int countPhones(const Phones& phones) {
    // Counts the phones separated by whitespace; "HH AH L OW" gives 4.
    std::istringstream in(phones);
    std::string phone;
    int count = 0;
    while (in >> phone)
        ++count;
    return count;
}

} // namespace

std::set<std::string> DictionaryWordsFor(const std::vector<std::vector<Reading>>& readings) {
    std::set<std::string> words;
    for (const std::vector<Reading>& wordReadings : readings) {
        for (const Reading& reading : wordReadings) {
            for (const std::string& token : reading) {
                words.insert(token);
                // The stem of any ending the token has is added, matching the fallback in
                // tokenPhones.
                for (const Ending& ending : kEndings) {
                    if (endsWith(token, ending.spelling))
                        words.insert(
                            token.substr(0, token.size() - std::string(ending.spelling).size()));
                }
            }
        }
    }
    return words;
}

WordPronunciation PronounceReadings(const std::vector<Reading>& readings,
                                    const PronouncingEntries& dictionary, const PhoneGuess& guess) {
    // Each reading's combinations, then taken in turns so that every reading is kept.
    std::vector<std::vector<Phones>> perReading;
    for (const Reading& reading : readings) {
        std::vector<std::vector<Phones>> words;
        for (const std::string& token : reading) {
            words.push_back(tokenPhones(token, dictionary, guess));
            // A reading with a token that cannot be said is dropped whole: the break leaves that
            // empty list last, which the check below detects.
            if (words.back().empty())
                break; // a word of this reading cannot be said
        }
        // A reading with no tokens is skipped as well.
        if (words.empty() || words.back().empty())
            continue;
        perReading.emplace_back();
        // Each reading is capped on its own, so a reading with many combinations cannot crowd out
        // later readings before they are interleaved.
        combine(words, 0, Phones(), kMaxPronunciations, perReading.back());
    }
    WordPronunciation result;
    // Round-robin over the readings: turn 0 takes each reading's first pronunciation, turn 1 each
    // reading's second, and so on. Readings giving {A, B, C} and {D} produce A, D, B, C.
    for (size_t turn = 0; turn < kMaxPronunciations; ++turn) {
        for (const std::vector<Phones>& alternatives : perReading) {
            if (turn >= alternatives.size() || result.alternatives.size() >= kMaxPronunciations)
                continue;
            bool known = false;
            // A pronunciation shared by two readings is kept once, at its earliest place.
            for (const Phones& p : result.alternatives)
                known = known || p == alternatives[turn];
            if (!known)
                result.alternatives.push_back(alternatives[turn]);
        }
    }
    if (!result.alternatives.empty())
        result.phoneCount = countPhones(result.alternatives.front());
    return result;
}
