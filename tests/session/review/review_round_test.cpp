// A review round: what was offered is not offered again, the phrase under review is the one
// that opened for its key, and only its first exercise lets the learner move on.
#include "session/ReviewRound.h"

#include <gtest/gtest.h>

namespace {

// Collects the keys in the order they came, so the expectations below also check that
// NotYetOffered keeps the due list's order.
std::vector<std::string> keysOf(const std::vector<DueReview>& due) {
    std::vector<std::string> keys;
    for (const DueReview& review : due)
        keys.push_back(review.key);
    return keys;
}

// Builds due reviews with only the key set and every other field left at its default, which is all
// ReviewRound is asked about here.
std::vector<DueReview> dueOf(const std::vector<std::string>& keys) {
    std::vector<DueReview> due;
    for (const std::string& key : keys) {
        DueReview review;
        review.key = key;
        due.push_back(review);
    }
    return due;
}

} // namespace

TEST(ReviewRoundTest, OfferedKeysAreNotOfferedAgainUntilTheRoundStartsOver) {
    ReviewRound round;
    const std::vector<DueReview> due = dueOf({"news#6", "daily", "news#3"});
    round.Offer("news#6");
    // With "news#6" offered, the other two remain in their given order: "daily" and then "news#3".
    EXPECT_EQ(keysOf(round.NotYetOffered(due)), (std::vector<std::string>{"daily", "news#3"}));
    round.Offer("daily");
    EXPECT_EQ(keysOf(round.NotYetOffered(due)), std::vector<std::string>{"news#3"});
    round.StartOver();
    // StartOver forgets every offer, so all three due keys come back.
    EXPECT_EQ(keysOf(round.NotYetOffered(due)).size(), 3u);
}

TEST(ReviewRoundTest, OnlyTheFirstExerciseOfThePhraseUnderReviewLetsTheLearnerMoveOn) {
    ReviewRound round;
    EXPECT_FALSE(round.Exercised("daily")) << "nothing under review yet";
    round.Offer("news#6");
    EXPECT_FALSE(round.UnderReview("news#6")) << "under review only once it opened";
    round.Opened("news#6");
    EXPECT_FALSE(round.MovesOn("news#6")) << "not exercised yet";
    EXPECT_FALSE(round.Exercised("news#5")) << "another sentence of the recording";
    // The first exercise of the opened key counts; a second one on the next line does not.
    EXPECT_TRUE(round.Exercised("news#6"));
    EXPECT_FALSE(round.Exercised("news#6")) << "said once";
    EXPECT_TRUE(round.MovesOn("news#6"));
    EXPECT_FALSE(round.MovesOn("daily")) << "the learner went elsewhere";
    // After Leave nothing is under review, so even the exercised key no longer moves on.
    round.Leave();
    EXPECT_FALSE(round.UnderReview("news#6"));
    EXPECT_FALSE(round.MovesOn("news#6"));
}
