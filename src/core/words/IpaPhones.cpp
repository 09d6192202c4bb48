/*
 * Converts an IPA transcription to the model's ARPAbet phones in two passes. First, withoutMarks
 * deletes the stress, length and joiner marks. Then IpaToModelPhones repeatedly takes the longest
 * table symbol at the current byte and appends its phones. Anything the table lacks, including the
 * '_' and blank separators, is skipped one UTF-8 character at a time.
 */
#include "core/words/IpaPhones.h"

#include <cstring>

namespace {

struct IpaPhone {
    const char* ipa;
    const char* phones;
};

// Longer symbols first, so that a diphthong or an affricate is taken before its parts.
const IpaPhone kTable[] = {
    {"aɪɚ", "AY ER"}, {"aɪə", "AY AH"}, {"ɑɹ", "AA R"}, {"ɔɹ", "AO R"}, {"oɹ", "AO R"},
    {"ɛɹ", "EH R"},   {"ɪɹ", "IH R"},   {"ʊɹ", "UH R"}, {"ɜɹ", "ER"},   {"iə", "IY AH"},
    {"aʊ", "AW"},     {"aɪ", "AY"},     {"ɔɪ", "OY"},   {"eɪ", "EY"},   {"oʊ", "OW"},
    {"əl", "AH L"},   {"n̩", "AH N"},    {"l̩", "AH L"},  {"m̩", "AH M"},  {"tʃ", "CH"},
    {"dʒ", "JH"},     {"ɑ", "AA"},      {"ɒ", "AA"},    {"a", "AE"},    {"æ", "AE"},
    {"ʌ", "AH"},      {"ə", "AH"},      {"ɐ", "AH"},    {"ɚ", "ER"},    {"ɜ", "ER"},
    {"ɝ", "ER"},      {"ɔ", "AO"},      {"ɛ", "EH"},    {"e", "EH"},    {"ɪ", "IH"},
    {"ᵻ", "IH"},      {"i", "IY"},      {"o", "OW"},    {"ʊ", "UH"},    {"u", "UW"},
    {"y", "UW"},      {"b", "B"},       {"d", "D"},     {"f", "F"},     {"ɡ", "G"},
    {"g", "G"},       {"h", "HH"},      {"k", "K"},     {"l", "L"},     {"ɫ", "L"},
    {"ɬ", "L"},       {"m", "M"},       {"n", "N"},     {"ŋ", "NG"},    {"p", "P"},
    {"ɹ", "R"},       {"r", "R"},       {"ɾ", "T"},     {"s", "S"},     {"ʃ", "SH"},
    {"t", "T"},       {"ʔ", "T"},       {"θ", "TH"},    {"ð", "DH"},    {"v", "V"},
    {"w", "W"},       {"ʍ", "W"},       {"j", "Y"},     {"z", "Z"},     {"ʒ", "ZH"},
    {"x", "K"},       {"ç", "HH"},
};

// Marks that carry no phone: primary and secondary stress, long and half-long, the
// zero-width joiner some modes put inside a diphthong.
const char* const kIgnored[] = {"ˈ", "ˌ", "ː", "ˑ", "\xE2\x80\x8D"};

// The length of a UTF-8 character, read from its lead byte. A continuation byte (0x80 to 0xBF)
// counts as 1, so a walk that lands inside a character moves on byte by byte.
size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// Marks are matched as byte strings and every other byte is copied, so multi-byte characters pass
// through whole.
std::string withoutMarks(const std::string& ipa) {
    std::string out;
    size_t pos = 0;
    while (pos < ipa.size()) {
        bool skipped = false;
        for (const char* mark : kIgnored) {
            const size_t length = std::strlen(mark);
            if (ipa.compare(pos, length, mark) == 0) {
                pos += length;
                skipped = true;
                break;
            }
        }
        if (!skipped)
            out += ipa[pos++];
    }
    return out;
}

} // namespace

std::string IpaToModelPhones(const std::string& ipa) {
    const std::string text = withoutMarks(ipa);
    std::string phones;
    size_t pos = 0;
    while (pos < text.size()) {
        const IpaPhone* match = nullptr;
        size_t matchLength = 0;
        // Every entry is tried and the longest wins, so "oʊ" beats "o" whatever the table order.
        // For equal lengths the earlier entry stays, because the test is strict. Example:
        // "h_ə_l_oʊ" gives HH, skip, AH, skip, L, skip, OW.
        for (const IpaPhone& entry : kTable) {
            const size_t length = std::strlen(entry.ipa);
            if (length > matchLength && text.compare(pos, length, entry.ipa) == 0) {
                match = &entry;
                matchLength = length;
            }
        }
        if (match == nullptr) {
            pos += utf8Length(static_cast<unsigned char>(text[pos]));
            continue;
        }
        phones += (phones.empty() ? "" : " ") + std::string(match->phones);
        pos += matchLength;
    }
    return phones;
}
