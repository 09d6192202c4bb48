#include "core/words/SpokenForm.h"

#include <algorithm>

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

bool allDigits(const std::string& text, size_t from, size_t to) {
    if (from >= to)
        return false;
    for (size_t i = from; i < to; ++i)
        if (!isDigit(text[i]))
            return false;
    return true;
}

// Digits, or one to three digits followed by groups of ",ddd" (1,000,000), in [from, to).
bool isWholeNumber(const std::string& text, size_t from, size_t to) {
    const size_t comma = text.find(',', from);
    if (comma >= to)
        return allDigits(text, from, to);
    if (comma - from > 3 || !allDigits(text, from, comma))
        return false;
    for (size_t group = comma; group < to; group += 4) {
        if (text[group] != ',' || group + 4 > to || !allDigits(text, group + 1, group + 4))
            return false;
    }
    return true;
}

// A whole number with an optional decimal part in [from, to): "25", "1,000", "3.14". With
// centDigits the decimal part, when there is one, has exactly two digits ($3.50).
bool isNumber(const std::string& text, size_t from, size_t to, bool centDigits = false) {
    const size_t point = text.find('.', from);
    if (point >= to)
        return isWholeNumber(text, from, to);
    return isWholeNumber(text, from, point) && allDigits(text, point + 1, to) &&
           (!centDigits || to - point - 1 == 2);
}

size_t leadingDigits(const std::string& text) {
    size_t n = 0;
    while (n < text.size() && isDigit(text[n]))
        ++n;
    return n;
}

bool isOrdinalEnding(const std::string& text, size_t from) {
    const std::string ending = text.substr(from);
    return ending == "st" || ending == "nd" || ending == "rd" || ending == "th";
}

// The readings of one piece, found by its shape: letters alone, a sum of money, a
// percentage, a clock time, an ordinal, a decade, a number, else letters and digits mixed.
std::vector<Reading> pieceReadings(const std::string& piece) {
    const size_t size = piece.size();
    if (piece.find_first_not_of("abcdefghijklmnopqrstuvwxyz'") == std::string::npos)
        return {{piece}};
    if (piece[0] == '$' && isNumber(piece, 1, size, true)) {
        const size_t point = piece.find('.');
        return moneyReadings(piece.substr(1, point - 1),
                             point == std::string::npos ? "" : piece.substr(point + 1));
    }
    if (piece.back() == '%' && isNumber(piece, 0, size - 1))
        return withSuffix(numberReadings(piece.substr(0, size - 1)), {"percent"});
    const size_t digits = leadingDigits(piece);
    if ((digits == 1 || digits == 2) && size == digits + 3 && piece[digits] == ':' &&
        allDigits(piece, digits + 1, size))
        return timeReadings(piece.substr(0, digits), piece.substr(digits + 1));
    if (digits > 0 && digits <= 12 && size == digits + 2 && isOrdinalEnding(piece, digits))
        return {OrdinalWords(toNumber(piece.substr(0, digits)))};
    if (digits > 0 && piece.back() == 's' &&
        (size == digits + 1 || (size == digits + 2 && piece[digits] == '\'')))
        return decadeReadings(piece.substr(0, digits));
    if (isNumber(piece, 0, size))
        return numberReadings(piece);
    return mixedReadings(piece);
}

// A word too long for any spoken form: one reading, each piece a word of its own as it is
// written (a name for the guess), built in one pass.
std::vector<Reading> nameReadings(const std::vector<std::string>& parts) {
    Reading reading(parts.begin(), parts.end());
    if (reading.empty())
        return {};
    return {reading};
}

} // namespace

std::vector<Reading> SpokenReadings(const std::string& word) {
    const std::vector<std::string> parts = pieces(plainText(word));
    if (word.size() > kMaxSpokenFormBytes)
        return nameReadings(parts);
    std::vector<Reading> readings{Reading{}};
    for (const std::string& piece : parts) {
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
