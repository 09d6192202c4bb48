// The JSON reader against a table of well-formed and malformed texts, and the JSON
// transcript: single words kept as word times exactly as given, longer segments as cues with
// their speakers, and its errors.
#include <gtest/gtest.h>

#include "core/podcast/JsonTranscript.h"
#include "core/podcast/JsonValue.h"

namespace {

TEST(JsonValueTest, ReadsValuesAndEscapes) {
    JsonValue value;
    ASSERT_EQ(
        ParseJson(
            R"( {"a": [1, -2.5e1, true, false, null], "s": "x\"\\\/\n\u00e9\ud83d\ude00", "o": {}} )",
            value),
        kJsonRead);
    ASSERT_EQ(value.kind, JsonKind::Object);
    const JsonValue* a = value.Member("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->items.size(), 5u);
    EXPECT_EQ(a->items[0].number, 1.0);
    EXPECT_EQ(a->items[1].number, -25.0);
    EXPECT_TRUE(a->items[2].boolean);
    EXPECT_EQ(a->items[3].kind, JsonKind::Bool);
    EXPECT_FALSE(a->items[3].boolean);
    EXPECT_EQ(a->items[4].kind, JsonKind::Null);
    EXPECT_EQ(value.Member("s")->text, "x\"\\/\n\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(value.Member("o")->kind, JsonKind::Object);
    EXPECT_EQ(value.Member("missing"), nullptr);
}

TEST(JsonValueTest, RefusesMalformedText) {
    const struct {
        std::string text;
        int status;
    } cases[] = {
        {"", kJsonSyntax},
        {"{", kJsonSyntax},
        {"[1,]", kJsonSyntax},
        {"{\"a\" 1}", kJsonSyntax},
        {"{\"a\":1,}", kJsonSyntax},
        {"[01]", kJsonSyntax},
        {"[1.]", kJsonSyntax},
        {"[.5]", kJsonSyntax},
        {"[1e]", kJsonSyntax},
        {"[tru]", kJsonSyntax},
        {"\"open", kJsonSyntax},
        {"\"tab\there\"", kJsonSyntax},
        {"\"\\x\"", kJsonSyntax},
        {"\"\\u12\"", kJsonSyntax},
        {"[1] 2", kJsonSyntax},
        {std::string("[1]\0", 4), kJsonSyntax},
        {"\"\\ud800\"", kJsonNotText},
        {"\"\\udc00\\ud800\"", kJsonNotText},
        {"\"\\u0000\"", kJsonNotText},
        {"\"\xff\"", kJsonNotText},
        {"\"\xC0\xAF\"", kJsonNotText},
        {std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'), kJsonTooDeep},
        {std::string(100000, '['), kJsonTooDeep},
        {std::string(kMaxJsonBytes + 1, ' '), kJsonTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        JsonValue value;
        // Set to Array first, so finding Null afterwards shows that a failed read resets the
        // value.
        value.kind = JsonKind::Array;
        EXPECT_EQ(ParseJson(c.text, value), c.status);
        EXPECT_EQ(value.kind, JsonKind::Null); // nothing half-read is handed back
    }
    JsonValue deepest;
    // Exactly kMaxJsonDepth levels are still read.
    EXPECT_EQ(ParseJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'), deepest),
              kJsonRead);
}

TEST(JsonTranscriptTest, WordsKeepTheirTimesAndLongerSegmentsAreCues) {
    // A segment whose body trims to one word becomes a word with its times as given, and " world.
    // " becomes "world.". A body with blanks inside becomes a cue, and an empty body gives
    // neither. cueSpeakers has one entry per cue in the same order, with "" where no speaker is
    // given.
    const JsonTranscript read = ParseJsonTranscript(R"({"version": "1.0.0", "segments": [
        {"speaker": "Ann", "startTime": 0.5, "endTime": 0.81, "body": "Hello"},
        {"speaker": "Ann", "startTime": 0.81, "endTime": 1.234567, "body": " world. "},
        {"startTime": 2, "endTime": 2, "body": ""},
        {"speaker": "Bob", "startTime": 3.25, "endTime": 6.5, "body": "How are you today?"},
        {"startTime": 7, "endTime": 9, "body": "Fine, thanks."}]})");
    ASSERT_EQ(read.status, kJsonTranscriptRead);
    ASSERT_EQ(read.words.size(), 2u);
    EXPECT_EQ(read.words[0].text, "Hello");
    EXPECT_EQ(read.words[0].start, 0.5);
    EXPECT_EQ(read.words[0].end, 0.81);
    EXPECT_EQ(read.words[1].text, "world.");
    EXPECT_EQ(read.words[1].end, 1.234567);
    ASSERT_EQ(read.cues.size(), 2u);
    EXPECT_EQ(read.cues[0].text, "How are you today?");
    EXPECT_EQ(read.cues[0].start, 3.25);
    EXPECT_EQ(read.cues[1].end, 9.0);
    EXPECT_EQ(read.cueSpeakers, (std::vector<std::string>{"Bob", ""}));
}

TEST(JsonTranscriptTest, WrongSegmentsAreNamed) {
    const struct {
        const char* text;
        int status;
        int badSegment;
    } cases[] = {
        {"[1, 2]", kJsonTranscriptNoSegments, 0},
        {"not json", kJsonTranscriptNotJson, 0},
        {R"({"segments": {}})", kJsonTranscriptNoSegments, 0},
        {R"({"segments": []})", kJsonTranscriptNoSegments, 0},
        {R"({"segments": [{"body": "  "}, 3]})", kJsonTranscriptNoSegments, 0},
        {R"({"segments": [{"startTime": 1, "body": "a b"}]})", kJsonTranscriptBadSegment, 1},
        {R"({"segments": [{"startTime": "1", "endTime": 2, "body": "a"}]})",
         kJsonTranscriptBadSegment, 1},
        {R"({"segments": [{"startTime": -1, "endTime": 2, "body": "a"}]})",
         kJsonTranscriptBadSegment, 1},
        {R"({"segments": [{"startTime": 1e400, "endTime": 1e400, "body": "a"}]})",
         kJsonTranscriptBadSegment, 1},
        {R"({"segments": [{"startTime": 0, "endTime": 1, "body": "a"},
                          {"startTime": 3, "endTime": 2, "body": "b"}]})",
         kJsonTranscriptBadSegment, 2},
        {R"({"segments": [{"startTime": 5, "endTime": 6, "body": "a"},
                          {"startTime": 4, "endTime": 7, "body": "b c"}]})",
         kJsonTranscriptBackward, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonTranscript read = ParseJsonTranscript(c.text);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.badSegment, c.badSegment);
        // No words or cues are handed back with any error.
        EXPECT_TRUE(read.words.empty() && read.cues.empty());
    }
}

} // namespace
