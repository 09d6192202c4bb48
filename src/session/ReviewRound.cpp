// The keys of "今日の復習" offered, the one under review and its exercise.
#include "session/ReviewRound.h"

#include <algorithm>

std::vector<DueReview> ReviewRound::NotYetOffered(std::vector<DueReview> due) const {
    // Each due key is searched for linearly in m_offered, which keeps keys in the order offered
    // and does not remove duplicates.
    due.erase(std::remove_if(due.begin(), due.end(),
                             [this](const DueReview& review) {
                                 return std::find(m_offered.begin(), m_offered.end(), review.key) !=
                                        m_offered.end();
                             }),
              due.end());
    return due;
}

void ReviewRound::Offer(const std::string& key) {
    // Offering ends the review in progress, so MovesOn stays false until Opened names the new
    // phrase and it is exercised.
    m_offered.push_back(key);
    Leave();
}

bool ReviewRound::Exercised(const std::string& current) {
    // Only the first exercise after Leave or Offer returns true; repeats and other phrases return
    // false.
    if (m_exercised || !UnderReview(current))
        return false;
    m_exercised = true;
    return true;
}
