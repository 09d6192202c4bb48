/*
 * Loads a data folder's phrases with their recording bytes, and picks the phrase for a date. It
 * chooses the phrase dated that day, else the undated ones in turn by days since 1970-01-01, else
 * the nearest dated one. Dates are YYYY-MM-DD strings compared as strings, which orders them as
 * dates.
 */
#include "SitePhrases.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>

#include "SiteFolder.h"

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
long long daysFromCivil(int year, int month, int day) {
    // January and February count as months 13 and 14 of the year before, so a leap day falls at
    // the end of the shifted year. For 1970-03-01: era 4, yearOfEra 370, dayOfYear 0, dayOfEra
    // 135139, result 584388 + 135139 - 719468 = 59.
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool parseDate(const std::string& text, int& year, int& month, int& day) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (const size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return false;
    // All eight digits were checked, so stoi cannot throw.
    year = std::stoi(text.substr(0, 4));
    month = std::stoi(text.substr(5, 2));
    day = std::stoi(text.substr(8, 2));
    return true;
}

int daysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // IsSiteDate checks month 1 to 12 before calling this, so the index stays in range; 1900 is
    // not a leap year, 2000 is.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The dated phrase for a day without one of its own (no undated phrase exists).
size_t nearestDatedIndex(const std::vector<SitePhrase>& phrases, const std::string& date) {
    size_t latestPast = phrases.size(), earliest = 0;
    for (size_t i = 0; i < phrases.size(); ++i) {
        const std::string& d = phrases[i].date;
        // Strict comparisons keep the first phrase in file order among equal dates.
        if (d < date && (latestPast == phrases.size() || d > phrases[latestPast].date))
            latestPast = i;
        if (d < phrases[earliest].date)
            earliest = i;
    }
    return latestPast < phrases.size() ? latestPast : earliest;
}

} // namespace

bool SiteRecordingFile::operator==(const SiteRecordingFile& other) const {
    return path == other.path && device == other.device && inode == other.inode &&
           size == other.size && modifiedSeconds == other.modifiedSeconds &&
           modifiedNanoseconds == other.modifiedNanoseconds;
}

std::vector<SitePhrase> LoadSitePhrases(const std::string& folder, std::string& error) {
    SiteFolderContents contents = ReadSiteFolder(folder);
    for (SitePhrase& phrase : contents.phrases) {
        std::ifstream in(phrase.file.path, std::ios::binary);
        phrase.mp3.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A short read, or a recording changed since it was checked, gives a size other than the
        // one recorded.
        if (phrase.mp3.size() != phrase.file.size)
            contents.problems.push_back({0, "録音 " + phrase.name + ".mp3 を読めません"});
    }
    if (contents.problems.empty())
        return contents.phrases;
    error.clear();
    for (const SiteProblem& problem : contents.problems)
        error += FormatSiteProblem(folder, problem) + "\n";
    return {};
}

std::string LocalDateToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Big enough for any int year; years 0 to 9999 give the 10 characters of YYYY-MM-DD.
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return text;
}

bool IsSiteDate(const std::string& text) {
    int year = 0, month = 0, day = 0;
    return parseDate(text, year, month, day) && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

size_t ScheduledPhraseIndex(const std::vector<SitePhrase>& phrases, const std::string& date) {
    std::vector<size_t> undated;
    for (size_t i = 0; i < phrases.size(); ++i) {
        // The first phrase dated that day wins, and dated phrases never join the rotation.
        if (phrases[i].date == date)
            return i;
        if (phrases[i].date.empty())
            undated.push_back(i);
    }
    if (undated.empty())
        return nearestDatedIndex(phrases, date);
    int year = 1970, month = 1, day = 1;
    // An unreadable date leaves 1970-01-01, which is day 0.
    parseDate(date, year, month, day);
    const long long n = static_cast<long long>(undated.size());
    const long long days = daysFromCivil(year, month, day);
    // The double modulo keeps the index non-negative before 1970: with 3 undated phrases,
    // 1970-01-03 (day 2) gives undated[2], and 1969-12-31 (day -1) gives ((-1 % 3) + 3) % 3 = 2.
    return undated[static_cast<size_t>(((days % n) + n) % n)];
}
