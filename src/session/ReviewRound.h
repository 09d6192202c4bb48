// ReviewRound: "今日の復習" under way. The due list itself is the core's schedule, read anew
// from the history each time; the round knows what the schedule cannot: the keys offered
// since the command (not offered again), the key under review (the history's name of what
// opened for it) and whether its exercise is done, after which its result stays shown until
// the learner moves on (Enter or Ctrl+T). Owner's thread only.
#pragma once

#include <string>
#include <vector>

#include "core/review/ReviewSchedule.h"

class ReviewRound {
public:
    // The learner asked to move on from current: true when current is under review and
    // exercised (the next one opens), false when the round should start over.
    bool MovesOn(const std::string& current) const { return m_exercised && UnderReview(current); }
    // The command asked anew: nothing has been offered yet.
    void StartOver() { m_offered.clear(); }
    // due without the keys offered since the round started.
    std::vector<DueReview> NotYetOffered(std::vector<DueReview> due) const;
    // The phrase under review is left: none is under review until the next one opens.
    void Leave() {
        m_key.clear();
        m_exercised = false;
    }
    // key is offered now: none is under review until Opened.
    void Offer(const std::string& key);
    // What opened for the key offered is practised under historyName.
    void Opened(const std::string& historyName) { m_key = historyName; }
    // The phrase practised under current is the one under review.
    bool UnderReview(const std::string& current) const {
        return !m_key.empty() && m_key == current;
    }
    // An exercise of current was recorded: true the first time for the phrase under review (its
    // result now stays until the learner moves on).
    bool Exercised(const std::string& current);

private:
    std::vector<std::string> m_offered; // keys offered since the command
    std::string m_key;                  // under review; empty when none
    bool m_exercised = false;           // the phrase under review has been exercised
};
