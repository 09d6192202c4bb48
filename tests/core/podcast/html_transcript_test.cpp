// An HTML transcript to text: tags, dropped elements, comments, line-ending tags, white
// space and entities; and binary or oversized input refused.
#include <gtest/gtest.h>

#include "core/podcast/HtmlTranscript.h"

namespace {

TEST(HtmlTranscriptTest, GivesTheTextLineByLine) {
    // The title, style, script and comment contents are dropped, including tags inside the
    // script's string. h2, p, div and br end a line, and tag names match in any case. Runs of
    // white space, line ends and &nbsp; become one blank and are trimmed at line ends. The listed
    // named and numeric references are decoded, "&copy;" and "&bogus" stay as written, and a
    // reference to a surrogate code point is replaced.
    const HtmlTranscript read = HtmlTranscriptText(
        "<!DOCTYPE html><html><head><title>Episode 1</title><style>p{x:1}</style></head>\n"
        "<body><script>var a = '<p>no</p>';</script><!-- <p>hidden</p> -->\n"
        "<H2>Part one</H2><p><b>Ann:</b>  Hello,\n   world &amp; you&nbsp;all.</p>"
        "<P CLASS=x>Tom &lt;3 Jerry &quot;&#39;&#x41;&#66;&apos; &copy; &#xD800; &bogus</p>"
        "<div>one<br>two<br/>three</div></body></html>");
    ASSERT_EQ(read.status, kHtmlTranscriptRead);
    EXPECT_EQ(read.text, "Part one\n"
                         "Ann: Hello, world & you all.\n"
                         "Tom <3 Jerry \"'AB' &copy; \xEF\xBF\xBD &bogus\n"
                         "one\ntwo\nthree\n");
}

TEST(HtmlTranscriptTest, RefusesWhatIsNoText) {
    const struct {
        std::string bytes;
        int status;
    } cases[] = {
        {"", kHtmlTranscriptEmpty},
        {"<html><body><p> </p></body></html>", kHtmlTranscriptEmpty},
        {"<script>only code", kHtmlTranscriptEmpty},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), kHtmlTranscriptNotText},
        {"caf\xe9", kHtmlTranscriptNotText},
        {std::string(kMaxTranscriptBytes + 1, 'a'), kHtmlTranscriptTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 20));
        const HtmlTranscript read = HtmlTranscriptText(c.bytes);
        EXPECT_EQ(read.status, c.status);
        EXPECT_TRUE(read.text.empty());
    }
    // An unclosed tag at the end is dropped, and the text before it still ends its line.
    EXPECT_EQ(HtmlTranscriptText("<p>unclosed <b").text, "unclosed\n");
}

} // namespace
