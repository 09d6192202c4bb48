// The kinds on cases written apart from the rules and never used to change them: the share
// of misses given the right kind is the measure of the rules.
#include <cstdio>

#include "MissFixture.h"

namespace {

// Each row is the script, the typed text and the expected log text, in the same form as the
// hand-written table.
const MissCase kHeldOut[] = {
    {"I read the book", "I read book", "the（機能語）"},
    {"look at him", "look at", "him（機能語）"},
    {"she lives alone", "she live alone", "live→lives（語尾）"},
    {"he jumped", "he jump", "jump→jumped（語尾）"},
    {"a long road", "a wrong road", "wrong→long（似た音 r/l）"},
    {"fly away", "fry away", "fry→fly（似た音 r/l）"},
    {"a vet", "a bet", "bet→vet（似た音 b/v）"},
    {"I thought", "I sought", "sought→thought（似た音 th/s）"},
    {"a path", "a pass", "pass→path（似た音 th/s）"},
    {"a cap", "a cup", "cup→cap（似た音 母音）"},
    {"he left", "he lift", "lift→left（似た音 母音）"},
    {"thirty days", "thirteen days", "thirteen→thirty（数）"},
    {"100 years", "hundred years", "hundred→100（数）"},
    {"call Maria now", "call mariah now", "mariah→maria（固有名詞）"},
    {"meet Ken", "meet", "ken（固有名詞）"},
    {"the sea", "the see", "see→sea（つづり）"},
    {"write it", "right it", "right→write（つづり）"},
    {"the weather", "the wether", "wether→weather（つづり）"},
    {"a big house", "a house", "big（聞き落とし）"},
    {"some nice people", "some people", "nice（聞き落とし）"},
    {"an apple", "a napple", "a napple→an apple（語の切れ目）"},
    {"let me see", "lemme see", "lemme→let me（語の切れ目）"},
    {"you're right", "you right", "you→you're（機能語）"},
    {"do not go", "don't go", "don't→do not（機能語）"},
    {"a berry pie", "a very pie", "very→berry（似た音 b/v）"},
    {"she is there", "she is", "there（機能語）"},
    {"I have two", "I have 2", "2→two（数）"},
    {"he wants it", "he want it", "want→wants（語尾）"},
    {"a loyal dog", "a royal dog", "royal→loyal（似た音 r/l）"},
    {"we bought bread", "we bought bred", "bred→bread（つづり）"},
};

// Unlike the hand-written table, a mismatch here is printed rather than failed. Only the share of
// exact matches is checked.
TEST(MissKinds, HeldOutShare) {
    int right = 0;
    for (const MissCase& c : kHeldOut) {
        const std::string text = explainedText(c.script, c.typed);
        if (text == c.expected)
            ++right;
        else
            std::printf("held out: \"%s\" / \"%s\": %s, expected %s\n", c.script, c.typed,
                        text.c_str(), c.expected);
    }
    // The share is the number of matches over the 30 rows, so at least 27 must match for 0.9 to
    // hold.
    const double share = static_cast<double>(right) / (sizeof kHeldOut / sizeof kHeldOut[0]);
    std::printf("held-out share right: %.1f %%\n", 100.0 * share);
    EXPECT_GE(share, 0.9);
}

} // namespace
