/*
 * Turns transcript text into sentences. ReadTranscriptFile reads the file under a size limit,
 * rejects control bytes, takes UTF-8 or else converts Shift JIS, and hands the text to
 * SplitSentences. SplitSentences cuts after '?' and '!', after a '.' that dotEndsSentence accepts,
 * and optionally at line ends. The cut runs on over further terminators and closing quotes, and
 * each piece's whitespace is collapsed by addPiece. CueSentences in the subtitle code also calls
 * SplitSentences, with line ends not cutting.
 */
#include "core/sentences/TranscriptSentences.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>

#include "core/library/FileStart.h"
#include "core/library/ScriptFiles.h"
#include "core/phrase/ShiftJis.h"

namespace {

// Words whose full stop is part of the word. Compared without case.
const std::set<std::string> kAbbreviations = {
    "mr",  "mrs", "ms",  "dr",   "prof", "sr",  "jr",   "st",   "mt",     "vs",
    "etc", "e.g", "i.e", "inc",  "ltd",  "co",  "corp", "gen",  "gov",    "sen",
    "rep", "lt",  "col", "capt", "sgt",  "no",  "vol",  "fig",  "approx", "dept",
    "jan", "feb", "mar", "apr",  "jun",  "jul", "aug",  "sep",  "sept",   "oct",
    "nov", "dec", "a.m", "p.m",  "u.s",  "u.k", "u.n",  "ph.d", "mass",   "calif"};

std::string lower(std::string word) {
    // The cast to unsigned char keeps bytes above 127, such as those of UTF-8, out of tolower's
    // undefined range.
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isClosing(char c) {
    return c == '"' || c == '\'' || c == ')' || c == ']';
}

// The word that ends just before the full stop at dot (letters, digits and inner dots).
std::string wordBefore(const std::string& text, size_t dot) {
    size_t start = dot;
    while (start > 0) {
        const char c = text[start - 1];
        // Scanning back stops at a blank or an opening quote or bracket, so "(Dr." gives "Dr".
        if (isSpace(c) || c == '"' || c == '(' || c == '[')
            break;
        --start;
    }
    return text.substr(start, dot - start);
}

// Whether the full stop at dot ends the sentence. Initials ("U.S.", "J."), known
// abbreviations and a stop inside a number or a word do not. "in the U.S. Then" therefore
// stays one sentence: the price of keeping "U.S. forces" whole.
bool dotEndsSentence(const std::string& text, size_t dot) {
    // A digit after the stop, as in "3.14", means the stop is part of a number.
    if (dot + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[dot + 1])))
        return false;
    if (dot + 1 < text.size() && !isSpace(text[dot + 1]) && !isClosing(text[dot + 1]) &&
        text[dot + 1] != '.')
        return false; // "e.g" inside, "example.com"
    const std::string word = wordBefore(text, dot);
    // A stop with no word before it, such as after a space, ends the sentence.
    if (word.empty())
        return true;
    if (word.size() == 1 && std::isupper(static_cast<unsigned char>(word[0])))
        return false; // an initial
    // Closing marks are stripped before the lookup, so "etc)" still matches "etc".
    std::string bare = lower(word);
    while (!bare.empty() && (isClosing(bare.back())))
        bare.pop_back();
    if (kAbbreviations.count(bare))
        return false;
    // Initials written together: "U.S", "D.C" (letters with dots between).
    if (bare.size() >= 3 && bare.find('.') != std::string::npos) {
        bool initials = true;
        // Letters must sit at even positions and dots at odd ones: "u.s" and "ph.d" fail this
        // test, but "ph.d" is already in the abbreviation set.
        for (size_t i = 0; i < bare.size(); ++i)
            initials =
                initials && (i % 2 == 0 ? std::isalpha(static_cast<unsigned char>(bare[i])) != 0
                                        : bare[i] == '.');
        if (initials)
            return false;
    }
    return true;
}

void addPiece(std::vector<std::string>& sentences, const std::string& piece) {
    std::string tidy;
    for (char c : piece) {
        // Every run of whitespace, line breaks included, becomes a single space, and a leading one
        // is never added.
        if (isSpace(c)) {
            if (!tidy.empty() && tidy.back() != ' ')
                tidy.push_back(' ');
        } else {
            tidy.push_back(c);
        }
    }
    while (!tidy.empty() && tidy.back() == ' ')
        tidy.pop_back();
    if (!tidy.empty())
        sentences.push_back(tidy);
}

} // namespace

std::vector<std::string> SplitSentences(const std::string& text, bool lineEndsCut) {
    std::vector<std::string> sentences;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        size_t cut = std::string::npos; // one past the sentence's last byte
        if (c == '\n' && lineEndsCut) {
            cut = i;
        } else if (c == '?' || c == '!' || (c == '.' && dotEndsSentence(text, i))) {
            cut = i + 1;
            while (cut < text.size() && (text[cut] == '.' || text[cut] == '?' || text[cut] == '!' ||
                                         isClosing(text[cut])))
                ++cut;
        }
        if (cut == std::string::npos) {
            ++i;
            continue;
        }
        // A newline cut leaves the newline at the start of the next piece; addPiece drops it as
        // whitespace.
        addPiece(sentences, text.substr(start, cut - start));
        start = cut;
        // At a newline, cut equals i, so i + 1 is needed for the loop to move on.
        i = std::max(cut, i + 1);
    }
    addPiece(sentences, text.substr(start));
    return sentences;
}

int ReadTranscriptFile(const std::string& path, std::vector<std::string>& sentences,
                       bool& fromShiftJis) {
    sentences.clear();
    fromShiftJis = false;
    std::string bytes;
    // One byte over the limit is asked for so that an oversized file can be told apart.
    const int read = ReadFileStart(path, kMaxTranscriptBytes + 1, bytes);
    if (read != kFileRead)
        return read == kFileMissing ? kTranscriptMissing : kTranscriptUnreadable;
    if (bytes.size() > kMaxTranscriptBytes)
        return kTranscriptTooLarge;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    // The check for control bytes comes before the encoding checks; tab, CR and LF are allowed.
    for (unsigned char c : bytes)
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return kTranscriptNotText;
    if (!IsUtf8Text(bytes)) {
        if (!IsShiftJisText(bytes))
            return kTranscriptNotUtf8;
        // Text that is not UTF-8 is tried as Shift JIS, and fromShiftJis tells the caller a
        // conversion took place.
        bytes = ShiftJisToUtf8(bytes);
        fromShiftJis = true;
    }
    // With line ends cutting, each transcript line ends a sentence even without a full stop.
    sentences = SplitSentences(bytes, true);
    return sentences.empty() ? kTranscriptEmpty : kTranscriptRead;
}
