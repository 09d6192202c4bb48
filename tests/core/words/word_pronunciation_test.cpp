// Pronunciations in the model's phones: the dictionary file's entries and alternatives,
// endings the dictionary lacks built on their stems, guesses for the rest, and IPA mapped
// onto the model's phones.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "core/words/IpaPhones.h"
#include "core/words/WordPronunciation.h"

namespace {

// Each line holds a word, then its phones separated by spaces. "(2)" marks a second pronunciation
// of the same word, and text after '#' is dropped. The last line has no phones and must be
// ignored.
const char* const kDictionary = "'em AH M\n"
                                "cat K AE T\n"
                                "dog D AO G\n"
                                "fox F AA K S\n"
                                "the DH AH\n"
                                "the(2) DH IY\n"
                                "twenty T W EH N T IY\n"
                                "twenty(2) T W EH N IY\n"
                                "five F AY V\n"
                                "we W IY\n"
                                "read R EH D # a comment\n"
                                "malformed-line-without-phones\n";

class DictionaryFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The array must be writable because mkdtemp replaces the trailing XXXXXX in place. The
        // name contains a space, so the dictionary path does too.
        char name[] = "/tmp/sorvanta words XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        m_folder = name;
        // Binary mode writes the lines with bare '\n' endings exactly as in kDictionary.
        std::ofstream(m_folder + "/dict", std::ios::binary) << kDictionary;
    }
    // Removing the whole folder also deletes the dictionary file, so no test sees another's file.
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    PronouncingEntries lookUp(const std::set<std::string>& words) {
        return LookUpPronunciations(m_folder + "/dict", words);
    }
    std::string m_folder;
};

// The alternatives are gathered under the base word in file order, and the '#' comment is stripped
// from "read". Words not asked for are left out even when the file has them. A missing file leaves
// read false.
TEST_F(DictionaryFile, KeepsOnlyTheWordsAskedForWithTheirAlternatives) {
    const PronouncingEntries found =
        lookUp({"the", "read", "zebra", "malformed-line-without-phones"});
    EXPECT_TRUE(found.read);
    ASSERT_NE(found.Find("the"), nullptr);
    EXPECT_EQ(*found.Find("the"), (std::vector<Phones>{"DH AH", "DH IY"}));
    EXPECT_EQ(*found.Find("read"), (std::vector<Phones>{"R EH D"}));
    EXPECT_EQ(found.Find("zebra"), nullptr);
    EXPECT_EQ(found.Find("malformed-line-without-phones"), nullptr);
    EXPECT_EQ(found.Find("cat"), nullptr); // there, but not asked for
    EXPECT_FALSE(LookUpPronunciations(m_folder + "/missing", {"the"}).read);
}

TEST_F(DictionaryFile, BuildsEndingsOnStemsAndGuessesTheRest) {
    std::vector<std::string> guessed;
    // The guess records every word it is asked about and returns phones only for "zorp". The empty
    // Phones it returns otherwise means no guess.
    const PhoneGuess guess = [&](const std::string& word) {
        guessed.push_back(word);
        return word == "zorp" ? Phones("Z AO R P") : Phones();
    };
    struct Case {
        Reading reading;
        std::vector<Phones> alternatives;
    };
    // The possessive ending depends on the stem's last phone: S after voiceless T, Z after voiced
    // G, and IH Z after S. 'll and 're add L and R to "we". A reading of several words joins their
    // phones, and the alternatives multiply: twenty's 2 x five's 1 gives 2.
    const Case cases[] = {
        {{"cat's"}, {"K AE T S"}}, // voiceless: S
        {{"dog's"}, {"D AO G Z"}}, // voiced: Z
        {{"fox's"}, {"F AA K S IH Z"}},
        {{"we'll"}, {"W IY L"}},
        {{"we're"}, {"W IY R"}},
        {{"'em"}, {"AH M"}},      // the dictionary's own entry first
        {{"zorp"}, {"Z AO R P"}}, // guessed
        {{"twenty", "five"}, {"T W EH N T IY F AY V", "T W EH N IY F AY V"}},
        {{"the", "cat"}, {"DH AH K AE T", "DH IY K AE T"}},
        {{"cat", "blorb"}, {}}, // a word of the reading has no guess
    };
    std::vector<std::vector<Reading>> all;
    for (const Case& c : cases)
        all.push_back({c.reading});
    // The lookup keeps only the words asked for, so DictionaryWordsFor must also name stems such
    // as "cat" for "cat's", or those cases would find nothing.
    const PronouncingEntries dictionary = lookUp(DictionaryWordsFor(all));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading.front());
        const WordPronunciation p = PronounceReadings({c.reading}, dictionary, guess);
        EXPECT_EQ(p.alternatives, c.alternatives);
    }
    // Words found in the dictionary or built on a stem never reach the guess. Only "zorp" and
    // "blorb" are guessed, each once, in case order.
    EXPECT_EQ(guessed, (std::vector<std::string>{"zorp", "blorb"}));
}

TEST_F(DictionaryFile, EveryReadingKeepsAPlaceAmongTheAlternatives) {
    // The first reading alone has 2 x 2 x 2 x 2 = 16 combinations, more than the limit.
    const std::vector<Reading> readings = {{"the", "twenty", "the", "twenty"}, {"five"}};
    const PronouncingEntries dictionary = lookUp(DictionaryWordsFor({readings}));
    // Passing nullptr as the guess means words missing from the dictionary cannot be guessed; all
    // words here are in it.
    const WordPronunciation p = PronounceReadings(readings, dictionary, nullptr);
    // The second reading still takes slot 1, even though the first reading alone could fill every
    // slot.
    ASSERT_EQ(p.alternatives.size(), kMaxPronunciations);
    EXPECT_EQ(p.alternatives[0], "DH AH T W EH N T IY DH AH T W EH N T IY");
    EXPECT_EQ(p.alternatives[1], "F AY V");
    // 16 is the first alternative's phone count: 2 + 6 + 2 + 6.
    EXPECT_EQ(p.phoneCount, 16);
}

// '_' separates phones and a space separates words, and stress marks are dropped. The glottal stop
// and the flap become T, the syllabic n becomes AH N, and symbols the model lacks vanish, which
// can leave an empty result.
TEST(IpaPhones, MapsTheSynthesizersIpaOntoTheModelsPhones) {
    const std::pair<const char*, const char*> cases[] = {
        {"h_ə_l_ˈoʊ", "HH AH L OW"},
        {"tʃ_ˈɜː_tʃ", "CH ER CH"},
        {"dʒ_ˈʌ_dʒ", "JH AH JH"},
        {"θ_ˈɪ_ŋ", "TH IH NG"},
        {"f_ˈaɪɚ", "F AY ER"},
        {"b_ˈʌ_ʔ_n̩", "B AH T AH N"},
        {"l_ˈɪ_ɾ_əl", "L IH T AH L"},
        {"s_t_ˈɑːɹ_t", "S T AA R T"},
        {"n_ˌæ_k_ɐ_m_j_ˈʊɹ_ɹ_ə", "N AE K AH M Y UH R R AH"},
        {"d\xE2\x80\x8Dʒˈʌd\xE2\x80\x8Dʒ", "JH AH JH"}, // ties inside affricates
        {"z_ˈeɪ_v_i__ɚ ð_ə", "Z EY V IY ER DH AH"},     // a double separator, two words
        {"ʕ_ɣ", ""},                                    // nothing the model has
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(IpaToModelPhones(c.first), c.second);
    }
}

} // namespace
