// Reading feeds with libxml2: RSS 2.0 items as episodes with their transcript links, items
// left out with their line, and hostile documents (entities declared, an entity bomb, an
// external entity, a huge feed, binary bytes) refused whole.
#include <gtest/gtest.h>

#include "platform/feeds/FeedReader.h"

namespace {

const char* const kFeed = R"(<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0" xmlns:itunes="http://www.itunes.com/dtds/podcast-1.0.dtd"
     xmlns:podcast="https://podcastindex.org/namespace/1.0">
<channel>
  <title>Slow &amp; Clear</title>
  <item>
    <title><![CDATA[Episode <2>]]></title>
    <guid isPermaLink="false">urn:show:2</guid>
    <pubDate>Tue, 08 Dec 2026 06:00:00 GMT</pubDate>
    <itunes:duration>1:02:03</itunes:duration>
    <enclosure url="https://example.org/2.mp3" type="audio/mpeg" length="12345"/>
    <podcast:transcript url="https://example.org/2.vtt" type="text/vtt" language="en" rel="captions"/>
    <podcast:transcript url="https://example.org/2.json" type="application/json"/>
    <podcast:transcript url="file:///etc/passwd" type="text/plain"/>
  </item>
  <item>
    <title>../../../etc/passwd</title>
    <itunes:duration>95</itunes:duration>
    <enclosure url="http://example.org/1.mp3" type="audio/mpeg"/>
  </item>
  <item><title>A picture</title><enclosure url="https://example.org/p.png" type="image/png"/></item>
  <item><title>Local</title><enclosure url="file:///etc/shadow" type="audio/mpeg"/></item>
  <item><title>Words only</title></item>
</channel>
</rss>
)";

TEST(FeedReaderTest, ItemsBecomeEpisodesWithTheirTranscripts) {
    const FeedRead read = ParseFeed(kFeed);
    ASSERT_EQ(read.status, kFeedRead);
    // The &amp; in the channel title comes back decoded, so the reader returns text rather than
    // markup.
    EXPECT_EQ(read.title, "Slow & Clear");
    // Two of five items become episodes, and episodes keep document order, so index 0 is the item
    // with the guid.
    ASSERT_EQ(read.episodes.size(), 2u);
    const Episode& second = read.episodes[0];
    EXPECT_EQ(second.identity, "urn:show:2");
    // CDATA content is taken literally, angle brackets included.
    EXPECT_EQ(second.title, "Episode <2>");
    EXPECT_EQ(second.published, "Tue, 08 Dec 2026 06:00:00 GMT");
    // The h:mm:ss duration 1:02:03 gives 1*3600 + 2*60 + 3 = 3723 seconds; a bare number such as
    // the 95 below is already seconds.
    EXPECT_EQ(second.seconds, 3723.0);
    EXPECT_EQ(second.audioUrl, "https://example.org/2.mp3");
    EXPECT_EQ(second.audioType, "audio/mpeg");
    // The enclosure's length attribute becomes audioBytes as a number.
    EXPECT_EQ(second.audioBytes, 12345);
    ASSERT_EQ(second.transcripts.size(), 2u); // the file:// link is dropped
    // Transcripts keep document order; language and rel are filled only where the element carries
    // them.
    EXPECT_EQ(second.transcripts[0].type, "text/vtt");
    EXPECT_EQ(second.transcripts[0].language, "en");
    EXPECT_EQ(second.transcripts[0].rel, "captions");
    EXPECT_EQ(second.transcripts[1].url, "https://example.org/2.json");
    // Without a guid the enclosure is the identity; the title stays a title.
    EXPECT_EQ(read.episodes[1].identity, "http://example.org/1.mp3");
    EXPECT_EQ(read.episodes[1].title, "../../../etc/passwd");
    EXPECT_EQ(read.episodes[1].seconds, 95.0);
    // One line per left-out item, in document order. Each names the item's title, with the
    // enclosure type or URL in parentheses where the enclosure was the reason. The http enclosure
    // of the other item was accepted, as the episode above shows.
    EXPECT_EQ(read.refused, (std::vector<std::string>{
                                "音声でない添付を断りました: A picture (image/png)",
                                "http/https でない音声を断りました: Local (file:///etc/shadow)",
                                "音声のない回を飛ばしました: Words only"}));
}

// Each of l1 to l9 holds ten references to the one before, so &l9; would expand to 10^9 copies of
// the three letters of l0, about 3 GB; the expected status is kFeedEntities, the same as for any
// declared entity.
std::string EntityBomb() {
    std::string dtd = "<!DOCTYPE rss [\n<!ENTITY l0 \"lol\">\n";
    for (int i = 1; i < 10; ++i) {
        dtd += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            dtd += "&l" + std::to_string(i - 1) + ";";
        dtd += "\">\n";
    }
    return "<?xml version=\"1.0\"?>\n" + dtd +
           "]>\n<rss><channel><title>&l9;</title></channel></rss>";
}

// Appends whole items until the text reaches 100 MiB (104857600 bytes), so the result is a
// well-formed feed just over that size and its size is what sets it apart.
std::string HugeFeed() {
    std::string feed = "<rss><channel>";
    const std::string item = "<item><title>x</title><enclosure url=\"http://a/b.mp3\" "
                             "type=\"audio/mpeg\"/></item>\n";
    while (feed.size() < 100u * 1024 * 1024)
        feed += item;
    return feed + "</channel></rss>";
}

// Internal, external and parameter entity declarations all give kFeedEntities. A reference to an
// undeclared entity, the first 400 bytes of kFeed, raw bytes and an empty string are not
// well-formed XML and give kFeedNotXml, and a well-formed Atom root gives kFeedNotRss. The binary
// input is built with an explicit length of 18 because it holds NUL bytes that would end a C
// string.
TEST(FeedReaderTest, HostileDocumentsAreRefusedWhole) {
    // Each case pairs a label for the trace with its input and the status expected.
    const struct {
        const char* what;
        std::string bytes;
        int status;
    } cases[] = {
        {"entity bomb", EntityBomb(), kFeedEntities},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<rss><channel><title>&x;</title></channel></rss>",
         kFeedEntities},
        {"parameter entity",
         "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY % p SYSTEM \"http://127.0.0.1:1/x\"> %p;]>"
         "<rss><channel/></rss>",
         kFeedEntities},
        {"100 MB", HugeFeed(), kFeedTooLarge},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0", 18), kFeedNotXml},
        {"cut off", std::string(kFeed).substr(0, 400), kFeedNotXml},
        {"undeclared entity", "<rss><channel><title>&nbsp;</title></channel></rss>", kFeedNotXml},
        {"another kind", "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>t</title></feed>",
         kFeedNotRss},
        {"empty", "", kFeedNotXml},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FeedRead read = ParseFeed(c.bytes);
        EXPECT_EQ(read.status, c.status);
        // A refused document yields nothing partial: no episodes and an empty title, whatever was
        // read before the refusal.
        EXPECT_TRUE(read.episodes.empty());
        EXPECT_TRUE(read.title.empty());
        // Every refusal status has a non-empty line from FeedStatusLine to show the learner.
        EXPECT_FALSE(FeedStatusLine(read.status).empty());
    }
}

// A DOCTYPE that only names an external DTD, with no declarations of its own, is not refused like
// the entity cases above; the document is read as an ordinary feed.
TEST(FeedReaderTest, AnExternalDtdIsNotLoaded) {
    // Read as a feed without its DTD: nothing is fetched (nobody listens on port 1 anyway).
    const FeedRead read =
        ParseFeed("<?xml version=\"1.0\"?><!DOCTYPE rss SYSTEM \"http://127.0.0.1:1/rss.dtd\">"
                  "<rss><channel><title>t</title></channel></rss>");
    EXPECT_EQ(read.status, kFeedRead);
    EXPECT_EQ(read.title, "t");
}

} // namespace
