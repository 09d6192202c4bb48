/*
 * Compares pronunciations held as blank-separated phone strings, through exact matches, edit
 * distance in phones, and a fixed list of contrasts. Under each contrast two strings are equal
 * once that contrast's phones are merged. The list is built once, and its order decides which kind
 * SoundContrast reports when several apply.
 */
#include "core/dictation/PhoneContrast.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

namespace {

using Merge = std::map<std::string, std::string>;

struct Contrast {
    MissKind kind;
    Merge merge; // each phone of the contrast to the one sequence it becomes
};

const std::vector<Contrast>& contrasts() {
    // Each th contrast is a separate entry, so TH may match S, T or F in turn without S, T and F
    // matching each other. ER counts as a vowel plus the merged r/l in the r/l contrast, and as a
    // plain vowel in the vowel contrast.
    static const std::vector<Contrast> kContrasts = [] {
        Merge vowels;
        for (const char* v :
             {"AA", "AE", "AH", "AO", "AW", "AY", "EH", "EY", "IH", "IY", "OW", "OY", "UH", "UW"})
            vowels[v] = "V";
        vowels["ER"] = "V"; // "work" against "walk"
        return std::vector<Contrast>{
            {MissKind::kRl, {{"R", "RL"}, {"L", "RL"}, {"ER", "AH RL"}}},
            {MissKind::kBv, {{"B", "BV"}, {"V", "BV"}}},
            {MissKind::kThS, {{"TH", "S"}, {"DH", "Z"}}},
            {MissKind::kThS, {{"TH", "T"}, {"DH", "D"}}},
            {MissKind::kThS, {{"TH", "F"}, {"DH", "V"}}},
            {MissKind::kVowel, vowels},
        };
    }();
    return kContrasts;
}

std::vector<std::string> phonesOf(const Phones& phones) {
    std::istringstream in(phones);
    std::vector<std::string> out;
    std::string phone;
    while (in >> phone)
        out.push_back(phone);
    return out;
}

// The phones with the contrast's made one; where the vowels are one, an r after a vowel is
// dropped as well ("hurt", "heart" and "hut" are alike to a listener of non-rhotic English).
std::string merged(const Phones& phones, const Merge& merge) {
    // Only the vowel contrast has an AA key, and that key switches on dropping an R after a merged
    // vowel. ER also becomes V, so an R after it is dropped too.
    const bool vowels = merge.count("AA") > 0;
    std::string out;
    std::string last;
    for (const std::string& phone : phonesOf(phones)) {
        const auto it = merge.find(phone);
        const std::string one = it == merge.end() ? phone : it->second;
        if (vowels && phone == "R" && last == "V")
            continue;
        out += (out.empty() ? "" : " ") + one;
        last = one;
    }
    return out;
}

// Levenshtein distance over phones, kept in one row; diagonal holds the previous row's value at j
// − 1 before it is overwritten.
int distance(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<int> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

bool SameSounds(const std::vector<Phones>& a, const std::vector<Phones>& b) {
    for (const Phones& x : a) {
        if (std::find(b.begin(), b.end(), x) != b.end())
            return true;
    }
    return false;
}

MissKind SoundContrast(const std::vector<Phones>& a, const std::vector<Phones>& b) {
    if (a.empty() || b.empty() || SameSounds(a, b))
        return MissKind::kNotHeard;
    // Contrasts are tried in list order, and the first under which any pair of pronunciations
    // becomes identical wins.
    for (const Contrast& contrast : contrasts()) {
        for (const Phones& x : a) {
            for (const Phones& y : b) {
                if (merged(x, contrast.merge) == merged(y, contrast.merge))
                    return contrast.kind;
            }
        }
    }
    return MissKind::kNotHeard;
}

int PhoneDistance(const std::vector<Phones>& a, const std::vector<Phones>& b) {
    int best = -1;
    for (const Phones& x : a) {
        for (const Phones& y : b) {
            const int d = distance(phonesOf(x), phonesOf(y));
            best = best < 0 ? d : std::min(best, d);
        }
    }
    // 1000 when either side has no pronunciation, so a closeness test such as ≤ 1 fails.
    return best < 0 ? 1000 : best;
}
