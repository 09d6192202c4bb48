// "今日の復習" (Ctrl+T): the phrases and sentences due today by the review schedule, the most
// overdue first, one after another (each exercised one's result stays until Enter or Ctrl+T);
// a sentence "<name>#K" opens its recording at sentence K.
// The schedule is read anew from history.tsv each time, so the phrase just practised is no
// longer due; the keys offered since the command are not offered again (a sentence's key
// stays due until the sentence itself is practised).
#include "gui/frame/MyFrame.h"
#include "platform/FileNameText.h"

#include <algorithm>

#include "core/review/PracticeList.h"
#include "core/review/ReviewMessages.h"
#include "core/sentences/SentenceKeys.h"
#include "session/SentenceTrack.h"

void MyFrame::OnReviewToday(wxCommandEvent&) {
    // Again after the exercise: the next one; else "今日の復習" starts over.
    if (!(m_reviewExercised && IsUnderReview()))
        m_reviewOffered.clear();
    OpenNextReview();
}

bool MyFrame::MoveOnInReview() {
    if (!m_reviewExercised || !IsUnderReview())
        return false;
    OpenNextReview();
    return true;
}

void MyFrame::OpenNextReview() {
    m_reviewKey.clear();
    m_reviewExercised = false;
    PracticeInputs inputs;
    if (!ReadPracticeInputs(inputs))
        return;
    const ReviewSchedule schedule = ScheduleReviews(inputs.history, inputs.today);
    const std::vector<std::string> names = EntryNames(inputs.entries);
    std::vector<DueReview> due = DueReviews(schedule, inputs.today, names);
    due.erase(std::remove_if(due.begin(), due.end(),
                             [this](const DueReview& review) {
                                 return std::find(m_reviewOffered.begin(), m_reviewOffered.end(),
                                                  review.key) != m_reviewOffered.end();
                             }),
              due.end());
    if (due.empty()) {
        SetStatusText(wxEmptyString, kStatusReview);
        int next = 0;
        const bool hasNext = NextDueDay(schedule, inputs.today, names, next);
        wxLogMessage("%s", wxString::FromUTF8(NothingDueText(hasNext, next)));
        return;
    }
    const std::string key = due.front().key;
    m_reviewOffered.push_back(key);
    SetStatusText(wxString::FromUTF8(ReviewsLeftText(int(due.size()))), kStatusReview);
    const LibraryEntry* entry = FindEntry(inputs.entries, ReviewKeyName(key));
    if (entry && OpenReviewed(*entry, key))
        m_reviewKey = HistoryName().utf8_string();
}

bool MyFrame::OpenReviewed(const LibraryEntry& entry, const std::string& key) {
    const int index = m_sentenceTrack->IndexOfKey(key, entry.wavPath);
    if (index >= 0)
        return OpenSentence(index);
    std::string name;
    int number = 0;
    if (!ParseSentenceKey(key, name, number))
        number = 0;
    return OpenRecordingFile(FileNameText(entry.wavPath), number);
}

bool MyFrame::IsUnderReview() const {
    return !m_reviewKey.empty() && m_reviewKey == HistoryName().utf8_string();
}
