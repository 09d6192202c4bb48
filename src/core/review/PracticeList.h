// The learner's practice list: one row per phrase of the practice library, with its scores
// and its place in the review schedule, and the orders it can be sorted in. A long
// recording's sentences ("<name>#K") count towards its one row: its reviews, its earliest
// due day, its best scores, and as last scores those of the sentence practised last.
// wx-free; reentrant.
#pragma once

#include <string>
#include <vector>

#include "core/library/PracticeLibrary.h"
#include "core/review/ReviewSchedule.h"

// What the practice list and "今日の復習" read: the library's phrases and the recordings
// practised sentence by sentence (core/library/SentenceRecordings.h), the history's reviews
// and today's day number.
struct PracticeInputs {
    std::vector<LibraryEntry> entries;
    ReviewHistory history;
    int today = 0;
};

// The base names of the entries.
std::vector<std::string> EntryNames(const std::vector<LibraryEntry>& entries);

// The entry named name; nullptr when there is none.
const LibraryEntry* FindEntry(const std::vector<LibraryEntry>& entries, const std::string& name);

// One score out of a total; total 0 when there is none.
struct ScoreMark {
    int score = 0;
    int total = 0;
    bool Present() const { return total > 0; }
    int Percent() const; // rounded down; 0 when there is none
};

struct PracticeRow {
    LibraryEntry entry;
    ScoreMark lastDictation, bestDictation; // last: of the key practised last; best: of all
    ScoreMark lastShadowing, bestShadowing;
    int reviews = 0;            // reviews of the phrase and its sentences: each key's lines
                                // of one day are one review
    bool scheduled = false;     // false before the first review
    int dueDay = 0;             // the earliest of its keys' due days
    int sentencesPractised = 0; // sentences 1..entry.sentences with a history line
};

std::vector<PracticeRow> MakePracticeRows(const std::vector<LibraryEntry>& entries,
                                          const ReviewHistory& history,
                                          const ReviewSchedule& schedule);

enum PracticeOrder {
    kOrderByDue = 0,      // earliest due day first (so the due and most overdue lead), then
                          // the phrases never reviewed; the default
    kOrderByWeakness = 1, // lowest last score first (the lower of the last dictation and the
                          // last shadowing percentage), phrases without scores last
    kOrderByName = 2,
};

// Sorts rows; ties are broken by name.
void SortPracticeRows(std::vector<PracticeRow>& rows, PracticeOrder order);
