/*
 * Builds one practice row per library entry by folding the review history and the schedule into
 * it, then sorts the rows by due day, weakness or name. Sentence keys reach their recording's row
 * through ReviewKeyName and a name-to-index map, so records and schedule items of unknown names
 * are skipped. The history is walked twice: the first pass gathers counts, best scores and the
 * last key practised, and the second takes that last key's latest scores.
 */
#include "core/review/PracticeList.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "core/sentences/SentenceKeys.h"

namespace {

bool better(const ScoreMark& a, const ScoreMark& b) {
    // Compares a's percentage with b's by cross-multiplying in 64 bits, with no rounding: 3 of 4
    // beats 7 of 10 because 3 * 10 = 30 > 7 * 4 = 28.
    return static_cast<long long>(a.score) * b.total > static_cast<long long>(b.score) * a.total;
}

void addScore(const ReviewRecord& record, ScoreMark& last, ScoreMark& best) {
    last = {record.score, record.total};
    // Only a strictly better percentage replaces the best, so an equal later score keeps the
    // earlier mark.
    if (!best.Present() || better(last, best))
        best = last;
}

// The row's weakness: its lowest last percentage; 101 (after every score) without one.
int weakness(const PracticeRow& row) {
    int lowest = 101;
    // A row with only one kind of last score is weighed by that score alone.
    for (const ScoreMark* mark : {&row.lastDictation, &row.lastShadowing})
        if (mark->Present())
            lowest = std::min(lowest, mark->Percent());
    return lowest;
}

} // namespace

std::vector<std::string> EntryNames(const std::vector<LibraryEntry>& entries) {
    std::vector<std::string> names;
    for (const LibraryEntry& entry : entries)
        names.push_back(entry.name);
    return names;
}

const LibraryEntry* FindEntry(const std::vector<LibraryEntry>& entries, const std::string& name) {
    for (const LibraryEntry& entry : entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

int ScoreMark::Percent() const {
    // Integer division rounds down: 7 of 9 gives 700 / 9 = 77.
    return total > 0 ? int(static_cast<long long>(score) * 100 / total) : 0;
}

std::vector<PracticeRow> MakePracticeRows(const std::vector<LibraryEntry>& entries,
                                          const ReviewHistory& history,
                                          const ReviewSchedule& schedule) {
    std::vector<PracticeRow> rows;
    std::map<std::string, size_t> rowOfName;
    for (const LibraryEntry& entry : entries) {
        // emplace keeps the first index for a duplicate name, so a later entry of the same name
        // still gets a row but no record or schedule item reaches it.
        rowOfName.emplace(entry.name, rows.size());
        rows.emplace_back();
        rows.back().entry = entry;
    }
    // The best over all the row's keys; the last scores are those of the key practised last
    // (a long recording's row shows the sentence the learner left off at).
    std::vector<std::string> lastKey(rows.size());
    std::vector<std::set<int>> practised(rows.size());
    // Per row the last day each key was reviewed: the records come in date order, so a key
    // counts once a day when its day changes.
    std::vector<std::map<std::string, int>> reviewedOn(rows.size());
    for (const ReviewRecord& record : history.records) {
        const auto found = rowOfName.find(ReviewKeyName(record.key));
        if (found == rowOfName.end())
            continue;
        PracticeRow& row = rows[found->second];
        // emplace inserts the key with this day or finds the stored day. A review counts when the
        // key is new or its day differs, so lines on days 5, 5, 6 count two reviews; this relies
        // on the records being in date order.
        const auto day = reviewedOn[found->second].emplace(record.key, record.day);
        if (day.second || day.first->second != record.day) {
            day.first->second = record.day;
            ++row.reviews;
        }
        ScoreMark last;
        // A take stopped early gives no best score, but it still sets the last key and the
        // practised sentence below.
        if (!record.stoppedEarly)
            addScore(record, last,
                     record.kind == kReviewDictation ? row.bestDictation : row.bestShadowing);
        lastKey[found->second] = record.key;
        std::string name;
        int number = 0;
        // Sentence numbers beyond the entry's sentence count are ignored, so sentencesPractised
        // cannot exceed it.
        if (ParseSentenceKey(record.key, name, number) && number <= row.entry.sentences)
            practised[found->second].insert(number);
    }
    for (const ReviewRecord& record : history.records) {
        const auto found = rowOfName.find(ReviewKeyName(record.key));
        // In the second pass, date order means that the last matching record overwrites earlier
        // ones. The row keeps the latest dictation and the latest shadowing score of the last key,
        // which may come from different records.
        if (found == rowOfName.end() || record.key != lastKey[found->second] || record.stoppedEarly)
            continue;
        PracticeRow& row = rows[found->second];
        (record.kind == kReviewDictation ? row.lastDictation : row.lastShadowing) = {record.score,
                                                                                     record.total};
    }
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].sentencesPractised = int(practised[i].size());
    for (const auto& [key, item] : schedule) {
        const auto found = rowOfName.find(ReviewKeyName(key));
        if (found == rowOfName.end())
            continue;
        PracticeRow& row = rows[found->second];
        // The row's due day is the minimum over its keys. The scheduled flag marks the first key
        // seen, so the initial dueDay of 0 is never taken as a candidate.
        if (!row.scheduled || item.dueDay < row.dueDay)
            row.dueDay = item.dueDay;
        row.scheduled = true;
    }
    return rows;
}

void SortPracticeRows(std::vector<PracticeRow>& rows, PracticeOrder order) {
    // Each order maps a row to a pair compared lexicographically. By due, unscheduled rows get (1,
    // 0) and go after every scheduled one. By name, every row gets (0, 0), so only the name
    // tie-break decides.
    auto key = [order](const PracticeRow& row) {
        switch (order) {
        case kOrderByDue:
            return std::make_tuple(row.scheduled ? 0 : 1, row.scheduled ? row.dueDay : 0);
        case kOrderByWeakness:
            return std::make_tuple(weakness(row), 0);
        case kOrderByName:
            break;
        }
        return std::make_tuple(0, 0);
    };
    // Rows with equal keys and equal names keep their input order because the sort is stable.
    std::stable_sort(rows.begin(), rows.end(), [&](const PracticeRow& a, const PracticeRow& b) {
        const auto ka = key(a), kb = key(b);
        return ka != kb ? ka < kb : a.entry.name < b.entry.name;
    });
}
