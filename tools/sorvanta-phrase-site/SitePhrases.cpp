#include "SitePhrases.h"

#include <ctime>
#include <fstream>
#include <sstream>

namespace {

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
    return true;
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
long long DaysFromCivil(int year, int month, int day) {
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

} // namespace

std::vector<SitePhrase> LoadSitePhrases(const std::string& folder, std::string& error) {
    std::vector<SitePhrase> phrases;
    std::ifstream list(folder + "/phrases.tsv");
    if (!list) {
        error = "cannot read " + folder + "/phrases.tsv";
        return {};
    }
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        SitePhrase phrase;
        if (!std::getline(fields, phrase.name, '\t') || phrase.name.empty())
            continue;
        std::getline(fields, phrase.script, '\t');
        std::getline(fields, phrase.translation, '\t');
        if (!ReadWholeFile(folder + "/" + phrase.name + ".mp3", phrase.mp3)) {
            error = "cannot read " + folder + "/" + phrase.name + ".mp3";
            return {};
        }
        phrases.push_back(phrase);
    }
    if (phrases.empty())
        error = "no phrases in " + folder + "/phrases.tsv";
    return phrases;
}

size_t PhraseIndexForDate(int year, int month, int day, size_t count) {
    if (count == 0)
        return 0;
    const long long days = DaysFromCivil(year, month, day);
    const long long n = static_cast<long long>(count);
    return static_cast<size_t>(((days % n) + n) % n);
}

size_t PhraseIndexForToday(size_t count) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return PhraseIndexForDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, count);
}
