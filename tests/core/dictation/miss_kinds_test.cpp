// The kinds of missed words on a table written by hand: every kind at least five times,
// with boundaries that change a function word, homophones that are function words,
// contractions, numbers in digits and capitalised names.
#include "MissFixture.h"

namespace {

// The expected text lists the misses in script order, joined by ", ". Each miss is written as
// typed→script, or as the dropped script word alone, followed by its kind, all in lower case
// whatever the script's capitals. A replaced word that fits no closer kind, such as blue for red,
// is filed as 聞き落とし. An empty script gives empty text, and an empty typed text lists every script
// word.
const MissCase kCases[] = {
    // 機能語
    {"I saw the cat", "I saw cat", "the（機能語）"},
    {"give it to him", "give it to", "him（機能語）"},
    {"I can see her", "I can see", "her（機能語）"},
    {"a cup of tea", "a cup tea", "of（機能語）"},
    {"we could have won", "we could of won", "of→have（機能語）"},
    {"I'm late", "I late", "i→i'm（機能語）"},
    {"I am here", "I'm here", "i'm→i am（機能語）"},
    {"tell them now", "tell now", "them（機能語）"},
    // 語の切れ目
    {"a nice day", "an ice day", "an ice→a nice（語の切れ目）"},
    {"they live apart", "they live a part", "a part→apart（語の切れ目）"},
    {"gimme that", "give me that", "give me→gimme（語の切れ目）"},
    {"I want a part", "I want apart", "apart→a part（語の切れ目）"},
    {"see you every day", "see you everyday", "everyday→every day（語の切れ目）"},
    {"I'm gonna go", "I'm going to go", "going to→gonna（語の切れ目）"},
    // 語尾
    {"she walked home", "she walk home", "walk→walked（語尾）"},
    {"two cats", "two cat", "cat→cats（語尾）"},
    {"he is making tea", "he is make tea", "make→making（語尾）"},
    {"it's mine", "it mine", "it→it's（語尾）"},
    {"the teacher said", "the teach said", "teach→teacher（語尾）"},
    {"he carries it", "he carry it", "carry→carries（語尾）"},
    {"we stopped", "we stop", "stop→stopped（語尾）"},
    // 似た音
    {"turn right", "turn light", "light→right（似た音 r/l）"},
    {"the grass is wet", "the glass is wet", "glass→grass（似た音 r/l）"},
    {"I love rice", "I love lice", "lice→rice（似た音 r/l）"},
    {"that is correct", "that is collect", "collect→correct（似た音 r/l）"},
    {"play here", "pray here", "pray→play（似た音 r/l）"},
    {"very good", "berry good", "berry→very（似た音 b/v）"},
    {"a vest", "a best", "best→vest（似た音 b/v）"},
    {"drive the van", "drive the ban", "ban→van（似た音 b/v）"},
    {"the vote", "the boat", "boat→vote（似た音 b/v）"},
    {"a curve", "a curb", "curb→curve（似た音 b/v）"},
    {"I think so", "I sink so", "sink→think（似た音 th/s）"},
    {"thank you", "sank you", "sank→thank（似た音 th/s）"},
    {"three trees", "tree trees", "tree→three（似た音 th/s）"},
    {"a thick book", "a sick book", "sick→thick（似た音 th/s）"},
    {"I go there", "I go dare", "dare→there（似た音 th/s）"},
    {"a hut", "a hat", "hat→hut（似た音 母音）"},
    {"the ship", "the sheep", "sheep→ship（似た音 母音）"},
    {"I walk", "I work", "work→walk（似た音 母音）"},
    {"a full cup", "a fool cup", "fool→full（似た音 母音）"},
    {"it was fun", "it was fan", "fan→fun（似た音 母音）"},
    {"the bed", "the bad", "bad→bed（似た音 母音）"},
    // 数
    {"fifty people", "fifteen people", "fifteen→fifty（数）"},
    {"15 people", "fifteen people", "fifteen→15（数）"},
    {"fifteen people", "15 people", "15→fifteen（数）"},
    {"at 3 o'clock", "at 4 o'clock", "4→3（数）"},
    {"25 dollars", "twenty five dollars", "twenty five→25（数）"},
    {"the first day", "the 1st day", "1st→first（数）"},
    // 固有名詞
    {"I met Smith today", "I met smyth today", "smyth→smith（固有名詞）"},
    {"we saw Kyoto", "we saw", "kyoto（固有名詞）"},
    {"Sorvanta is fun", "is fun", "sorvanta（固有名詞）"},
    {"ask Mr. Lee", "ask mr. li", "li→lee（固有名詞）"},
    {"I like Jim", "I like gym", "gym→jim（固有名詞）"},
    {"Hello Anna", "hello ana", "ana→anna（固有名詞）"},
    // つづり
    {"over there", "over their", "their→there（つづり）"},
    {"I want to go", "I want too go", "too→to（つづり）"},
    {"I know", "I no", "no→know（つづり）"},
    {"please receive it", "please recieve it", "recieve→receive（つづり）"},
    {"two cats", "to cats", "to→two（つづり）"},
    {"its color", "it's color", "it's→its（つづり）"},
    {"don't go", "dont go", "dont→don't（つづり）"},
    // 聞き落とし
    {"the big dog", "the dog", "big（聞き落とし）"},
    {"I like green tea", "I like tea", "green（聞き落とし）"},
    {"open the window", "open the", "window（聞き落とし）"},
    {"they ran quickly", "they ran", "quickly（聞き落とし）"},
    {"a red apple", "a blue apple", "blue→red（聞き落とし）"},
    // Several misses, in the script's order; punctuation and capitals as the check has them
    {"Turn right, then walked into a nice shop with the dog.",
     "turn light then walk into an ice shop with dog",
     "light→right（似た音 r/l）, walk→walked（語尾）, an ice→a nice（語の切れ目）, the（機能語）"},
    {"Right now.", "light now", "light→right（似た音 r/l）"},
    {"The cat", "cat", "the（機能語）"},
    {"I met Bill.", "i met bill", ""},
    {"", "anything", ""},
    {"the cat sat", "", "the（機能語）, cat（聞き落とし）, sat（聞き落とし）"},
};

// Each case must match exactly. Each case looks up only the words of its own check in the one
// dictionary the fixture reads.
TEST(MissKinds, HandWrittenTable) {
    for (const MissCase& c : kCases)
        EXPECT_EQ(explainedText(c.script, c.typed), c.expected)
            << "script \"" << c.script << "\", typed \"" << c.typed << "\"";
}

// Without the dictionary the kinds that need sounds are not given, and nothing breaks.
TEST(MissKinds, WithoutDictionary) {
    // Empty entries stand for no dictionary. Misses that need only the words, a dropped function
    // word and a lost ending, are still found.
    const PronouncingEntries none;
    EXPECT_EQ(MissListText(ExplainMisses("I saw the cat walked", "I saw cat walk", none)),
              "the（機能語）, walk→walked（語尾）");
    // With no sounds to compare, light for right cannot be called r/l and falls to the spelling
    // kind.
    EXPECT_EQ(MissListText(ExplainMisses("turn right", "turn light", none)),
              "light→right（つづり）");
}

// The dictionary held in memory gives what a look-up in the file gives, alternatives in order.
TEST(MissKinds, DictionaryLookUps) {
    // The set mixes a word with several pronunciations, a contraction with a leading apostrophe,
    // and notaword, which must have no entry. The file look-up and the in-memory look-up must give
    // equal entries.
    const std::set<std::string> words = {"the", "read", "a", "zebra", "notaword", "'em", "zywicki"};
    const PronouncingEntries fromFile = LookUpPronunciations(kCmuDictionary, words);
    const PronouncingEntries fromMemory = cmuDictionary().LookUp(words);
    ASSERT_TRUE(fromFile.read);
    EXPECT_TRUE(fromMemory.read);
    EXPECT_EQ(fromMemory.entries, fromFile.entries);
    // "the" has at least two pronunciations, and their alternatives must compare equal in order.
    EXPECT_GE(fromMemory.entries.at("the").size(), 2u);
    EXPECT_EQ(fromMemory.Find("notaword"), nullptr);
    // After a failed Read, look-ups carry read false.
    PronouncingDictionary missing;
    EXPECT_FALSE(missing.Read("/nonexistent/dict"));
    EXPECT_FALSE(missing.LookUp(words).read);
}

// kinds and written have one slot per script word: a, nice and day. The boundary miss an ice→a
// nice covers the first two words, so both get kBoundary and only day is marked written.
TEST(MissKinds, KindsPerScriptWord) {
    const PronouncingEntries entries =
        cmuDictionary().LookUp(DictionaryWordsOfCheck("a nice day", "an ice day"));
    const MissExplanation explained = ExplainMisses("a nice day", "an ice day", entries);
    ASSERT_EQ(explained.kinds.size(), 3u);
    EXPECT_EQ(explained.written, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(explained.kinds[0], MissKind::kBoundary);
    EXPECT_EQ(explained.kinds[1], MissKind::kBoundary);
}

} // namespace
