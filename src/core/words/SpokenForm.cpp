#include "core/words/SpokenForm.h"

#include <algorithm>
#include <regex>

#include "core/phrase/ShiftJis.h"
#include "core/words/NumberWords.h"

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// The word with its HTML entities, Shift_JIS quotes and spoken marks replaced, every other
// two-byte character made a blank and ASCII capitals lowered (the check line already is).
std::string plainText(const std::string& word) {
    std::string out;
    for (size_t pos = 0; pos < word.size();) {
        const size_t length = ShiftJisCharLength(word, pos);
        if (word.compare(pos, 5, "&amp;") == 0) {
            out += " and ";
            pos += 5;
        } else if (word.compare(pos, 6, "&quot;") == 0) {
            out += ' ';
            pos += 6;
        } else if (length == 2) {
            // The curly apostrophes are apostrophes; any other wide character separates.
            const bool apostrophe =
                word[pos] == '\x81' && (word[pos + 1] == '\x65' || word[pos + 1] == '\x66');
            out += apostrophe ? '\'' : ' ';
            pos += 2;
        } else {
            const char c = word[pos];
            if (c == '&')
                out += " and ";
            else if (c == '+')
                out += " plus ";
            else
                out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            ++pos;
        }
    }
    return out;
}

// Pieces of the text: runs of letters, digits, apostrophes, '$' and '%', with '.', ',' and
// ':' kept only between two digits (3.5, 1,000, 7:30). Apostrophes at either end of a piece
// are dropped ("'quoted'", "dogs'").
std::vector<std::string> pieces(const std::string& text) {
    std::vector<std::string> out;
    std::string piece;
    auto flush = [&] {
        while (!piece.empty() && piece.back() == '\'')
            piece.pop_back();
        size_t start = piece.find_first_not_of('\'');
        if (start != std::string::npos)
            out.push_back(piece.substr(start));
        piece.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool betweenDigits =
            i > 0 && i + 1 < text.size() && isDigit(text[i - 1]) && isDigit(text[i + 1]);
        if (isLetter(c) || isDigit(c) || c == '\'' || c == '$' || c == '%' ||
            ((c == '.' || c == ',' || c == ':') && betweenDigits))
            piece += c;
        else
            flush();
    }
    flush();
    return out;
}

std::uint64_t toNumber(const std::string& digits) {
    std::uint64_t n = 0;
    for (const char c : digits) {
        if (!isDigit(c))
            continue;
        if (n > 100000000000000000ULL)
            return n; // beyond any cardinal: read digit by digit anyway
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return n;
}

void addUnique(std::vector<Reading>& readings, const Reading& reading) {
    if (reading.empty())
        return;
    for (const Reading& r : readings) {
        if (r == reading)
            return;
    }
    readings.push_back(reading);
}

// Readings of digits with optional thousands commas and a decimal part.
std::vector<Reading> numberReadings(const std::string& text) {
    const size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    whole.erase(std::remove(whole.begin(), whole.end(), ','), whole.end());
    std::vector<Reading> readings;
    if (whole.size() > 1 && whole[0] == '0') {
        addUnique(readings, DigitWords(whole));
    } else if (whole.size() > 12) {
        addUnique(readings, DigitWords(whole));
    } else {
        const std::uint64_t n = toNumber(whole);
        if (whole.size() == text.substr(0, point).size()) // no commas: may be a year
            addUnique(readings, YearWords(n));
        addUnique(readings, CardinalWords(n));
        addUnique(readings, CardinalWordsWithAnd(n));
    }
    if (point != std::string::npos) {
        const Reading decimals = DigitWords(text.substr(point + 1));
        for (Reading& r : readings) {
            r.push_back("point");
            r.insert(r.end(), decimals.begin(), decimals.end());
        }
    }
    return readings;
}

Reading joined(Reading a, const Reading& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Reading> withSuffix(std::vector<Reading> readings, const Reading& suffix) {
    for (Reading& r : readings)
        r.insert(r.end(), suffix.begin(), suffix.end());
    return readings;
}

std::vector<Reading> moneyReadings(const std::string& amount, const std::string& cents) {
    const std::uint64_t dollars = toNumber(amount);
    const Reading unit{dollars == 1 ? "dollar" : "dollars"};
    std::vector<Reading> readings;
    const std::vector<Reading> whole = numberReadings(amount);
    if (cents.empty() || toNumber(cents) == 0) {
        for (const Reading& r : whole)
            addUnique(readings, joined(r, unit));
        return readings;
    }
    const std::uint64_t c = toNumber(cents);
    const Reading centWords = CardinalWords(c);
    const Reading centUnit{c == 1 ? "cent" : "cents"};
    addUnique(readings, joined(joined(joined(CardinalWords(dollars), unit), {"and"}),
                               joined(centWords, centUnit)));
    addUnique(readings, joined(joined(CardinalWords(dollars), unit), centWords));
    addUnique(readings, joined(CardinalWords(dollars), centWords));
    return readings;
}

std::vector<Reading> timeReadings(const std::string& hours, const std::string& minutes) {
    const Reading hour = CardinalWords(toNumber(hours));
    const std::uint64_t m = toNumber(minutes);
    if (m == 0)
        return {joined(hour, {"o'clock"}), hour};
    Reading reading = hour;
    if (m < 10)
        reading.push_back("oh");
    return {joined(reading, CardinalWords(m))};
}

std::vector<Reading> decadeReadings(const std::string& digits) {
    std::vector<Reading> readings;
    for (Reading r : numberReadings(digits)) {
        r.back() = PluralNumberWord(r.back());
        addUnique(readings, r);
    }
    return readings;
}

// Letters and digits run together ("mp3", "covid19"): each run on its own.
std::vector<Reading> mixedReadings(const std::string& piece) {
    Reading reading;
    size_t i = 0;
    while (i < piece.size()) {
        size_t j = i;
        const bool digits = isDigit(piece[i]);
        while (j < piece.size() && isDigit(piece[j]) == digits)
            ++j;
        const std::string run = piece.substr(i, j - i);
        if (digits) {
            const std::vector<Reading> n = numberReadings(run);
            reading = joined(reading, n.front());
        } else {
            std::string letters;
            for (const char c : run)
                if (isLetter(c) || c == '\'')
                    letters += c;
            if (!letters.empty())
                reading.push_back(letters);
        }
        i = j;
    }
    if (reading.empty())
        return {};
    return {reading};
}

std::vector<Reading> pieceReadings(const std::string& piece) {
    static const std::string kNumber = R"((\d{1,3}(?:,\d{3})+|\d+)(?:\.(\d+))?)";
    static const std::regex money(R"(\$(\d{1,3}(?:,\d{3})+|\d+)(?:\.(\d\d))?)");
    static const std::regex percent(kNumber + "%");
    static const std::regex clock(R"((\d{1,2}):(\d\d))");
    static const std::regex ordinal(R"((\d+)(st|nd|rd|th))");
    static const std::regex decade(R"((\d+)'?s)");
    static const std::regex number(kNumber);
    std::smatch m;
    if (piece.find_first_not_of("abcdefghijklmnopqrstuvwxyz'") == std::string::npos)
        return {{piece}};
    if (std::regex_match(piece, m, money))
        return moneyReadings(m[1], m[2]);
    if (std::regex_match(piece, m, percent))
        return withSuffix(numberReadings(piece.substr(0, piece.size() - 1)), {"percent"});
    if (std::regex_match(piece, m, clock))
        return timeReadings(m[1], m[2]);
    if (std::regex_match(piece, m, ordinal) && m[1].length() <= 12)
        return {OrdinalWords(toNumber(m[1]))};
    if (std::regex_match(piece, m, decade))
        return decadeReadings(m[1]);
    if (std::regex_match(piece, m, number))
        return numberReadings(piece);
    return mixedReadings(piece);
}

} // namespace

std::vector<Reading> SpokenReadings(const std::string& word) {
    std::vector<Reading> readings{Reading{}};
    for (const std::string& piece : pieces(plainText(word))) {
        const std::vector<Reading> options = pieceReadings(piece);
        if (options.empty())
            continue;
        std::vector<Reading> combined;
        for (const Reading& head : readings) {
            for (const Reading& tail : options) {
                if (combined.size() < kMaxReadings)
                    addUnique(combined, joined(head, tail));
            }
        }
        readings = combined;
    }
    if (readings.size() == 1 && readings.front().empty())
        return {};
    return readings;
}
