// Which phrase is served on which day: a dated phrase on its day, the undated ones in turn
// on the other days, the nearest dated one when there is no undated phrase; and a teacher's
// week built with the tool's add, checked and served.
#include <gtest/gtest.h>

#include <set>

#include "SitePhrases.h"
#include "SiteTestSupport.h"

namespace {

// Builds phrases from (name, date) pairs, where an empty date makes a phrase undated; only the
// name and the date are set.
std::vector<SitePhrase> Phrases(const std::vector<std::pair<std::string, std::string>>& list) {
    std::vector<SitePhrase> phrases;
    for (const auto& [name, date] : list) {
        SitePhrase phrase;
        phrase.name = name;
        phrase.date = date;
        phrases.push_back(phrase);
    }
    return phrases;
}

// Gives the name of the phrase that ScheduledPhraseIndex picks for the date, so each expectation
// can compare names instead of indexes.
std::string Served(const std::vector<SitePhrase>& phrases, const std::string& date) {
    return phrases[ScheduledPhraseIndex(phrases, date)].name;
}

TEST(SiteScheduleTest, ADatedPhraseOnItsDayTheUndatedInTurnOnOthers) {
    const std::vector<SitePhrase> phrases =
        Phrases({{"a", ""}, {"mon", "2026-03-02"}, {"b", ""}, {"wed", "2026-03-04"}, {"c", ""}});
    EXPECT_EQ(Served(phrases, "2026-03-02"), "mon");
    EXPECT_EQ(Served(phrases, "2026-03-04"), "wed");
    // Undated days: one undated phrase a day, each in turn, across month and year ends.
    for (const std::vector<std::string>& days :
         {std::vector<std::string>{"2026-03-05", "2026-03-06", "2026-03-07", "2026-03-08"},
          std::vector<std::string>{"2026-12-30", "2026-12-31", "2027-01-01", "2027-01-02"}}) {
        // Labels any failure with the run's first day, which tells the March run from the run
        // across the year end.
        SCOPED_TRACE(days[0]);
        std::set<std::string> seen;
        // Three days in a row must serve the three undated phrases once each, and the fourth day
        // repeats the first, so the turn has a period of three even across 12-31 to 01-01.
        for (size_t i = 0; i < 3; ++i)
            seen.insert(Served(phrases, days[i]));
        EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
        EXPECT_EQ(Served(phrases, days[3]), Served(phrases, days[0]));
    }
}

TEST(SiteScheduleTest, WithoutUndatedPhrasesTheLatestPastOneElseTheEarliest) {
    const std::vector<SitePhrase> phrases =
        Phrases({{"wed", "2026-03-04"}, {"mon", "2026-03-02"}, {"fri", "2026-03-06"}});
    // The list is not in date order, so the choice goes by date: 03-03 falls after mon only, 03-05
    // after wed, 04-01 after all three (fri); 03-01 and 2025-12-31 come before all, so the
    // earliest, mon, is served.
    const std::pair<const char*, const char*> cases[] = {
        {"2026-03-03", "mon"}, {"2026-03-05", "wed"}, {"2026-04-01", "fri"},
        {"2026-03-01", "mon"}, {"2025-12-31", "mon"}, {"2026-03-06", "fri"},
    };
    for (const auto& [date, name] : cases)
        EXPECT_EQ(Served(phrases, date), name) << date;
}

TEST(SiteScheduleTest, DatesAreRealCalendarDays) {
    // 2028 and 2000 have a 29 February while 2100 does not (a century year not divisible by 400);
    // the text must be zero-padded, joined by hyphens, with nothing after it.
    const std::pair<const char*, bool> cases[] = {
        {"2026-03-02", true},  {"2028-02-29", true},  {"2000-02-29", true},   {"2026-02-29", false},
        {"2100-02-29", false}, {"2026-13-01", false}, {"2026-04-31", false},  {"2026-00-10", false},
        {"2026-3-02", false},  {"2026/03/02", false}, {"2026-03-02 ", false}, {"", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(IsSiteDate(text), valid) << text;
}

// A week from today, one phrase a day from the teacher's WAV and MP3 files, then served.
TEST(SiteScheduleTest, ATeachersWeekIsAddedCheckedAndServed) {
    TempDataFolder folder, scratch;
    std::string out, err;
    // Days 0 to 6 from today alternate WAV (even) and MP3 (odd); the "&" in each script is looked
    // for escaped as &amp; on the served page.
    for (int day = 0; day < 7; ++day) {
        const std::string n = std::to_string(day);
        EXPECT_EQ(RunSiteTool({"add", "--data", folder.Path(), "--name", "day" + n, "--script",
                               "Sentence " + n + " & more.", "--translation", "文" + n + "。",
                               "--audio", day % 2 ? kTestMp3 : kTestWav, "--date", LocalDate(day)},
                              scratch.File("add"), out, err),
                  0)
            << err;
        EXPECT_EQ(out, "day" + n + " を " + folder.Path() + " に追加しました\n");
    }
    // A name with a space is refused with exit status 1 and the message on standard error.
    EXPECT_EQ(RunSiteTool({"add", "--data", folder.Path(), "--name", "day 7", "--script", "x",
                           "--translation", "x", "--audio", kTestMp3},
                          scratch.File("add"), out, err),
              1);
    EXPECT_EQ(err, "sorvanta-phrase-site: 名前「day 7」は使えません（英数字と - _ . だけで 194 "
                   "文字まで）\n");
    ASSERT_EQ(RunSiteTool({"check", "--data", folder.Path()}, scratch.File("check"), out, err), 0);
    EXPECT_EQ(out, "問題はありません（7 フレーズ）\n今日（" + LocalDate(0) +
                       "）のフレーズ: day0「Sentence 0 & more.」\n");

    // Port 0 lets the system choose a free port, which is then read from the URL the tool prints
    // once it reports "serving".
    SiteProcess site({kSiteTool, "--port", "0", "--data", folder.Path()}, scratch.File("serve"));
    ASSERT_TRUE(site.WaitForOutput("serving", 10000)) << site.Err();
    const std::string url = site.Out().substr(site.Out().find("http://"));
    const int port = std::stoi(url.substr(url.rfind(':') + 1));
    const RawAnswer page = GetRaw("127.0.0.1", port, "/english/daily/index.html");
    EXPECT_NE(page.body.find("<span lang=\"en\">Sentence 0 &amp; more.</span>"), std::string::npos);
    // The link names an .mp3 for day0 even though its audio was given as a WAV.
    EXPECT_NE(page.body.find("/english/daily/phraseday0.mp3\""), std::string::npos);
    // An odd day's phrase is served byte for byte as the file stored in the data folder.
    EXPECT_EQ(GetRaw("127.0.0.1", port, "/english/daily/phraseday3.mp3").body,
              ReadWholeFile(folder.File("day3.mp3")));
    EXPECT_EQ(site.Stop(), 0);
}

} // namespace
