// The podcasts/ lists read back as written (with tabs and line breaks in the feed's texts),
// damaged lines left out, file stems from identities, and which transcript is read.
#include <gtest/gtest.h>

#include <set>

#include "core/podcast/EpisodeFileName.h"
#include "core/podcast/PodcastLists.h"
#include "core/podcast/TranscriptKind.h"

namespace {

// Each field is chosen to stress the list format: the title holds a tab and a line break,
// `seconds` has a fraction, `audioBytes` is larger than 32 bits can hold, and one of the two
// transcripts has empty language and rel fields.
Episode SampleEpisode() {
    Episode e;
    e.identity = "urn:ep:1";
    e.title = "Tabs\tand\nbreaks";
    e.published = "Mon, 07 Dec 2026 10:00:00 GMT";
    e.seconds = 1234.5;
    e.audioUrl = "https://example.org/1.mp3";
    e.audioType = "audio/mpeg";
    e.audioBytes = 9876543210;
    e.transcripts = {{"https://example.org/1.vtt", "text/vtt", "en", "captions"},
                     {"https://example.org/1.json", "application/json", "", ""}};
    return e;
}

// The bare copy has no transcripts, so its line must read back with an empty list. The title
// returns as "Tabs and breaks", which shows that the writer turns each tab and line break into a
// space.
TEST(PodcastListsTest, EpisodesAndFeedsReadBackAsWritten) {
    Episode bare = SampleEpisode();
    bare.identity = "urn:ep:2";
    bare.transcripts.clear();
    const std::vector<Episode> read = ParseEpisodeList(EpisodeListText({SampleEpisode(), bare}));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].title, "Tabs and breaks");
    EXPECT_EQ(read[0].published, SampleEpisode().published);
    EXPECT_EQ(read[0].seconds, 1234.5);
    EXPECT_EQ(read[0].audioBytes, 9876543210);
    ASSERT_EQ(read[0].transcripts.size(), 2u);
    EXPECT_EQ(read[0].transcripts[1].type, "application/json");
    EXPECT_EQ(read[0].transcripts[0].rel, "captions");
    EXPECT_TRUE(read[1].transcripts.empty());

    // Three lines are appended after the one written feed: a file: URL, a line with no tab, and an
    // empty line. The single entry read back shows that all three are dropped while the good feed
    // keeps its title, with its tab turned into a space.
    const std::vector<FeedEntry> feeds =
        ParseFeedList(FeedListText({{"http://127.0.0.1:8/feed.xml", "A\tshow"}}) +
                      "file:///etc/passwd\tx\nno tab\n\n");
    ASSERT_EQ(feeds.size(), 1u);
    EXPECT_EQ(feeds[0].title, "A show");
}

TEST(PodcastListsTest, DamagedEpisodeLinesAreLeftOut) {
    const std::string good = EpisodeListText({SampleEpisode()});
    // Each damaged line fails in a different way: it has too few fields, an empty identity, a
    // file: audio URL, or a transcript URL with nothing after it.
    const std::string lines[] = {
        "only\tthree\tfields",
        "\ttitle\tdate\t1\thttps://x/1.mp3\taudio/mpeg\t1", // no identity
        "id\ttitle\tdate\t1\tfile:///etc/passwd\taudio/mpeg\t1",
        "id\ttitle\tdate\t1\thttps://x/1.mp3\taudio/mpeg\t1\thttps://x/t.vtt", // half a link
    };
    // Each damaged line comes before a good episode, so a count of one means the bad line was
    // skipped and reading still went on to the next line.
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ParseEpisodeList(line + "\n" + good).size(), 1u);
    }
}

// The identities include an empty one, path climbs, an absolute path and a line break. Each must
// give 16 lowercase hex characters, the same on every call.
TEST(EpisodeFileNameTest, StemsAreHexAndDifferByIdentity) {
    const std::string identities[] = {"", "a", "b", "../../etc/passwd", "/abs", "x\n/y"};
    std::set<std::string> stems;
    for (const std::string& identity : identities) {
        const std::string stem = IdentityFileStem(identity);
        EXPECT_EQ(stem.size(), 16u);
        EXPECT_EQ(stem.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(stem, IdentityFileStem(identity));
        stems.insert(stem);
    }
    // The set is as large as the input, so no two of the six identities gave the same stem.
    EXPECT_EQ(stems.size(), std::size(identities));
    EXPECT_EQ(IdentityFileStem(""), "cbf29ce484222325"); // FNV-1a's offset basis
}

TEST(TranscriptKindTest, TheBestKindIsRead) {
    // The type is matched without regard to case, leading spaces are ignored, and parameters after
    // ';' do not matter.
    EXPECT_EQ(TranscriptKindOfType(" Text/VTT; charset=utf-8"), TranscriptKind::Vtt);
    EXPECT_EQ(TranscriptKindOfType("application/x-subrip"), TranscriptKind::Srt);
    EXPECT_EQ(TranscriptKindOfType("image/png"), TranscriptKind::None);
    const std::vector<TranscriptLink> links = {
        {"u0", "text/plain", "", ""},       {"u1", "text/html", "", ""},
        {"u2", "application/srt", "", ""},  {"u3", "text/vtt", "", ""},
        {"u4", "application/json", "", ""}, {"u5", "application/json", "", ""}};
    // The links are ordered from weakest to strongest, up to u4. Each longer prefix picks its last
    // link, so the pick is count - 1. u5 has the same type as u4 and does not replace it, so a tie
    // keeps the earlier link: with count 6 the pick is min(5, 4) = 4.
    for (size_t count = 1; count <= links.size(); ++count) {
        const std::vector<TranscriptLink> offered(links.begin(), links.begin() + count);
        EXPECT_EQ(BestTranscript(offered), static_cast<int>(std::min<size_t>(count - 1, 4)));
    }
    // The result is -1 when no link has a known kind, and also for an empty list.
    EXPECT_EQ(BestTranscript({{"u", "application/pdf", "", ""}}), -1);
    EXPECT_EQ(BestTranscript({}), -1);
}

} // namespace
