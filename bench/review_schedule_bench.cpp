// A learner's history of 100,000 lines (500 phrases with 4 sentences each, reviewed over
// about three years, a few lines out of order and malformed), and one of 1,000,000 lines
// (about 38 MB, thirty years), read from the file and scheduled: the due list, the practice
// list and the reviews per day, as "今日の復習" and the "練習帳" compute them. Goal: within a
// second for both.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/library/CalendarDay.h"
#include "core/review/PracticeList.h"
#include "core/review/ReviewProgress.h"
#include "core/review/ReviewSchedule.h"

namespace {

constexpr int kPhrases = 500;

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string makeHistory(int lines, int firstDay) {
    std::string text;
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int i = 0; i < lines; ++i) {
        // about 90 lines a day, now and then a line of the day before
        const int day = firstDay + i / 90 - (next(50) == 0 ? 1 : 0);
        const CalendarDate date = DateOfDay(day);
        const int phrase = int(next(kPhrases));
        const int sentence = int(next(5)); // 0: the whole phrase
        const std::string key = "phrase" + std::to_string(phrase) +
                                (sentence ? "#" + std::to_string(sentence) : std::string());
        const std::string when = std::to_string(date.year) + "-" + twoDigits(date.month) + "-" +
                                 twoDigits(date.day) + " " + twoDigits(int(next(24))) + ":" +
                                 twoDigits(int(next(60))) + ":00";
        if (next(1000) == 0)
            text += "a line that cannot be read\n";
        else if (next(2) == 0)
            text += when + "\t" + key + "\t" + std::to_string(next(6)) + "\t5\tdictation\n";
        else
            text += when + "\t" + key + "\t" + std::to_string(next(101)) + "\t100\tshadowing\n";
    }
    return text;
}

void BM_ReadAndScheduleHistory(benchmark::State& state) {
    const int today = DayNumber({2026, 6, 30});
    const int lines = int(state.range(0));
    const int firstDay = today - lines / 90;
    char path[] = "/tmp/sorvanta_history_bench_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    close(fd);
    std::ofstream(path, std::ios::binary) << makeHistory(lines, firstDay);

    std::vector<LibraryEntry> entries(kPhrases);
    std::vector<std::string> names;
    for (int i = 0; i < kPhrases; ++i) {
        entries[i].name = "phrase" + std::to_string(i);
        names.push_back(entries[i].name);
    }
    size_t due = 0;
    for (auto _ : state) {
        ReviewHistory history;
        ReadReviewHistoryFile(path, history);
        const ReviewSchedule schedule = ScheduleReviews(history, today);
        due = DueReviews(schedule, today, names).size();
        std::vector<PracticeRow> rows = MakePracticeRows(entries, history, schedule);
        SortPracticeRows(rows, kOrderByDue);
        benchmark::DoNotOptimize(ReviewsPerDay(history, today, kProgressDays));
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["due"] = double(due);
    std::remove(path);
}
BENCHMARK(BM_ReadAndScheduleHistory)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
