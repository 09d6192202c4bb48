// Any bytes as the data folder's text files: the score history (summary, reviews, schedule,
// due list, the last sentence practised), sentences.tsv and sentence keys. Checked: counts
// add up, the schedule's keys are the reviews', sentences.tsv's text reads back to the same
// recordings, and a parsed sentence key is written back to itself.
#include <cstdint>
#include <set>
#include <string>

#include "FuzzCheck.h"
#include "core/library/CalendarDay.h"
#include "core/library/ScoreHistory.h"
#include "core/library/SentenceRecordings.h"
#include "core/review/ReviewHistory.h"
#include "core/review/ReviewSchedule.h"
#include "core/sentences/SentenceKeys.h"
#include "core/text/TextLines.h"

namespace {

void CheckHistory(const std::string& text) {
    const HistorySummary summary = SummariseHistory(text);
    const ReviewHistory history = ReadReviewHistory(text);
    FUZZ_CHECK(summary.malformedLines == history.malformedLines);
    const int today = DayNumber({2026, 6, 30});
    const ReviewSchedule schedule = ScheduleReviews(history, today);
    std::set<std::string> keys;
    for (const ReviewRecord& record : history.records) {
        FUZZ_CHECK(record.total > 0 && record.score <= record.total);
        keys.insert(record.key);
    }
    FUZZ_CHECK(schedule.size() == keys.size());
    std::vector<std::string> names;
    for (const std::string& key : keys)
        names.push_back(ReviewKeyName(key));
    for (const DueReview& due : DueReviews(schedule, today, names))
        FUZZ_CHECK(keys.count(due.key) == 1 && due.dueDay <= today);
    for (const std::string& name : names)
        FUZZ_CHECK(LastSentencePractised(text, name) >= 0);
}

void CheckRecordings(const std::string& text) {
    const std::vector<SentenceRecording> recordings = ParseSentenceRecordings(text);
    const std::vector<SentenceRecording> again =
        ParseSentenceRecordings(SentenceRecordingsText(recordings));
    FUZZ_CHECK(again.size() == recordings.size());
    for (size_t i = 0; i < again.size(); ++i) {
        FUZZ_CHECK(again[i].name == recordings[i].name && again[i].path == recordings[i].path);
        FUZZ_CHECK(again[i].sentences == recordings[i].sentences && again[i].sentences >= 1);
    }
}

void CheckKeys(const std::string& text) {
    ForEachLine(text, [](const std::string& key) {
        std::string name;
        int number = 0;
        if (ParseSentenceKey(key, name, number)) {
            FUZZ_CHECK(number >= 1);
            FUZZ_CHECK(SentenceHistoryKey(name, number) == key);
            FUZZ_CHECK(ReviewKeyName(key) == name);
        }
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckHistory(text);
    CheckRecordings(text);
    CheckKeys(text);
    return 0;
}
