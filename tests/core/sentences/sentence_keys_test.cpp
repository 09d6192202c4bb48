/*
 * Checks that history keys join name and number with '#', save names with '-', and that parsing
 * splits at the last '#' and refuses a missing name or malformed number.
 */
#include <gtest/gtest.h>

#include "core/sentences/SentenceKeys.h"

namespace {

TEST(SentenceKeys, HistoryKeysAndSaveNamesRoundTrip) {
    EXPECT_EQ(SentenceHistoryKey("news 1", 12), "news 1#12");
    EXPECT_EQ(SentenceSaveName("news 1", 12), "news 1-12");
    std::string name;
    int number = 0;
    ASSERT_TRUE(ParseSentenceKey("a#b#3", name, number));
    EXPECT_EQ(name, "a#b");
    EXPECT_EQ(number, 3);
    for (const char* key : {"plain", "#3", "x#", "x#0", "x#03", "x#3a", "x#1234567", "x#-1"})
        EXPECT_FALSE(ParseSentenceKey(key, name, number)) << key;
}

} // namespace
