// The words a shadowing attempt departed from most, on a hand-made comparison: 60 model frames
// in six words of ten frames, the learner's pitch and path changed word by word.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/shadowing/ShadowWordFeedback.h"

namespace {

const int kFrames = 60;
const int kWordFrames = 10;

// The model's span starts at frame 5 of a curve of kFrames + 5 entries; the learner says it
// frame for frame unless a test changes it.
ShadowComparison sameAsModel() {
    ShadowComparison c;
    c.status = kShadowScored;
    c.model.first = 5;
    c.model.last = 5 + kFrames - 1;
    c.curves.modelSemitones.assign(5, NAN);
    for (int i = 0; i < kFrames; ++i) {
        c.curves.modelSemitones.push_back(2.0 * std::sin(i * 0.2));
        c.path.push_back({i, i});
    }
    c.curves.learnerSemitones = c.curves.modelSemitones;
    return c;
}

std::vector<WordOnCurve> sixWords() {
    std::vector<WordOnCurve> words;
    for (int w = 0; w < kFrames / kWordFrames; ++w)
        words.push_back({w, 5.0 + w * kWordFrames, 5.0 + w * kWordFrames + kWordFrames - 1});
    return words;
}

const std::vector<std::string> kNames = {"I", "will", "call", "you", "back", "tonight"};

// Learner's pitch on word w moved by `semitones`.
void movePitch(ShadowComparison& c, int word, double semitones) {
    for (int i = 0; i < kWordFrames; ++i)
        c.curves.learnerSemitones[size_t(5 + word * kWordFrames + i)] += semitones;
}

// The path spends `factor` learner frames on each model frame of word w.
void stretchWord(ShadowComparison& c, int word, int factor) {
    c.path.clear();
    int learner = 0;
    for (int m = 0; m < kFrames; ++m) {
        const int repeats = m / kWordFrames == word ? factor : 1;
        for (int r = 0; r < repeats; ++r)
            c.path.push_back({m, learner++});
    }
}

TEST(ShadowWordFeedback, AFaithfulAttemptNamesNoWord) {
    const ShadowComparison c = sameAsModel();
    const WordFeedback feedback = FindWordDepartures(c, sixWords());
    EXPECT_TRUE(feedback.pitch.empty());
    EXPECT_TRUE(feedback.length.empty());
    EXPECT_TRUE(WordFeedbackLines(feedback, kNames).empty());
}

TEST(ShadowWordFeedback, NamesTheWordsOffInPitchLargestFirstWithTheirDirection) {
    ShadowComparison c = sameAsModel();
    movePitch(c, 5, 4.0);  // "tonight" said higher
    movePitch(c, 2, -3.0); // "call" lower
    movePitch(c, 1, 1.0);  // "will": under the threshold
    const WordFeedback feedback = FindWordDepartures(c, sixWords());
    ASSERT_EQ(feedback.pitch.size(), 2u);
    EXPECT_EQ(feedback.pitch[0].word, 5);
    EXPECT_NEAR(feedback.pitch[0].amount, 4.0, 1e-9);
    EXPECT_EQ(WordFeedbackLines(feedback, kNames),
              std::vector<std::string>{"抑揚のずれが大きい語: tonight ↑, call ↓"});
}

TEST(ShadowWordFeedback, AWholeAttemptInAnotherKeyBlamesNoWord) {
    ShadowComparison c = sameAsModel();
    for (int w = 0; w < 6; ++w)
        movePitch(c, w, 5.0);
    EXPECT_TRUE(FindWordDepartures(c, sixWords()).pitch.empty());
}

TEST(ShadowWordFeedback, AtMostThreeWordsAreNamed) {
    ShadowComparison c = sameAsModel();
    for (int w = 0; w < 4; ++w)
        movePitch(c, w, w % 2 ? 6.0 + w : -6.0 - w);
    const WordFeedback feedback = FindWordDepartures(c, sixWords());
    ASSERT_EQ(feedback.pitch.size(), size_t(kMostWordsNamed));
    EXPECT_EQ(feedback.pitch[0].word, 3);
    EXPECT_EQ(feedback.pitch[2].word, 1);
}

TEST(ShadowWordFeedback, NamesAWordDrawnOutAgainstTheAttemptsTempo) {
    ShadowComparison c = sameAsModel();
    stretchWord(c, 3, 3);
    const WordFeedback feedback = FindWordDepartures(c, sixWords());
    ASSERT_EQ(feedback.length.size(), 1u);
    EXPECT_EQ(feedback.length[0].word, 3);
    EXPECT_EQ(feedback.length[0].direction, 1);
    EXPECT_EQ(WordFeedbackLines(feedback, kNames),
              std::vector<std::string>{"長さのずれが大きい語: you (長い)"});
}

TEST(ShadowWordFeedback, NothingForAnUnscoredAttemptOrWordsOffTheCurve) {
    ShadowComparison c = sameAsModel();
    movePitch(c, 5, 4.0);
    c.status = kShadowOtherSentence;
    EXPECT_TRUE(FindWordDepartures(c, sixWords()).pitch.empty());
    c.status = kShadowScored;
    // A word past the curve's end, and one shorter than kWordMinFrames.
    const std::vector<WordOnCurve> words = {{0, 70.0, 80.0}, {5, 60.0, 61.0}};
    EXPECT_TRUE(FindWordDepartures(c, words).pitch.empty());
}

} // namespace
