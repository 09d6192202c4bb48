// Reading the phrase page: markers, the order of findings, pieces of at most 999 bytes.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/phrase/PhrasePage.h"

namespace {

// The start an address must have to be taken as the recording; a recording on another host does
// not count.
const std::string kPrefix = "http://audio.test:81/english/daily/phrase";

// Lets ScanPhrasePage read a string as if it were a page file. fmemopen takes a non-const buffer,
// hence the const_cast, but mode "rb" only reads it. If the stream cannot be made, the failure is
// recorded and an empty page is returned, so the callers' checks fail instead of crashing.
PhrasePage Scan(const std::string& text) {
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    PhrasePage page;
    if (!file) {
        ADD_FAILURE() << "fmemopen failed";
        return page;
    }
    ScanPhrasePage(file, kPrefix, page);
    std::fclose(file);
    return page;
}

// Expected values of the three parts; an empty string means the part was not found.
struct PageCase {
    const char* what;
    std::string text;
    std::string audio, script, translation;
};

void ExpectParts(const PageCase& c) {
    SCOPED_TRACE(c.what);
    const PhrasePage page = Scan(c.text);
    EXPECT_EQ(page.audioAddress, c.audio);
    EXPECT_EQ(page.script, c.script);
    EXPECT_EQ(page.translation, c.translation);
}

// These cases show that a script or translation line is used only if its close tag appears
// somewhere on it. The value runs from the marker up to the next '<' or the line end. An empty
// value leaves the part open for a later line, while the first non-empty value is kept. The audio
// address needs ".mp3" somewhere on the line and starts at kPrefix. CR LF ends a line like LF.
TEST(PhrasePage, FindsEachPartByItsMarkers) {
    const PageCase cases[] = {
        {"all three on their lines",
         "<p><span lang=\"en\">Hello, world.</span></p>\n<p class=\"translation\">やあ</p>\n"
         "<audio src=\"" +
             kPrefix + "abc.mp3\">\n",
         kPrefix + "abc.mp3", "Hello, world.", "やあ"},
        {"translation after any tag's class", "<div class=\"translation\">X</p>\n", "", "", "X"},
        {"script and close tag on different lines", "<span lang=\"en\">Hi\n</span>\n", "", "", ""},
        {"a later line with both still gives the script",
         "<span lang=\"en\">Hi\n</span>\n<span lang=\"en\">Later</span>\n", "", "Later", ""},
        {"close tag before the marker: up to the next tag", "</span> <span lang=\"en\">tail\n", "",
         "tail", ""},
        {"empty value stays open", "<span lang=\"en\"></span>\n<span lang=\"en\">B</span>\n", "",
         "B", ""},
        {"the first value found stays", "<span lang=\"en\">A</span>\n<span lang=\"en\">B</span>\n",
         "", "A", ""},
        {"no .mp3 on the line: no address", "src=\"" + kPrefix + "abc.wav\"\n", "", "", ""},
        {"another host's recording is not the address", "http://other/x/phraseabc.mp3\n", "", "",
         ""},
        {".mp3 before the prefix: up to the line end", "a.mp3 " + kPrefix + "z\n", kPrefix + "z",
         "", ""},
        {"CR LF read as one line end", "</span><span lang=\"en\">w\r\n", "", "w", ""},
    };
    for (const PageCase& c : cases)
        ExpectParts(c);
}

// Valid pages laid out otherwise: closing tags, other tags and quotes on the same line end
// a field or an address where the page says it ends.
TEST(PhrasePage, EachPartEndsWhereThePageEndsIt) {
    // Trailing close tags, quotes and blanks end the value. Blanks around a field are trimmed, and
    // a field that trims to nothing stays open. For the address, a single quote, a double quote, a
    // blank, '<', '>' or the line end all stop it. The address is found even after another ".mp3"
    // recording on the same line.
    const PageCase cases[] = {
        {"script closed on its line after an earlier span",
         "<p><span class=\"no\">2.</span> <span lang=\"en\">Could you give me a hand with "
         "this?</span></p>\n",
         "", "Could you give me a hand with this?", ""},
        {"translation closed after an earlier paragraph",
         "<p>1</p><p class=\"translation\">手伝って</p><br>\n", "", "", "手伝って"},
        {"translation ended by an inner tag", "<p class=\"translation\">訳<br></p>\n", "", "",
         "訳"},
        {"blanks around a field trimmed", "<span lang=\"en\">\t Hi there  </span>\r\n", "",
         "Hi there", ""},
        {"a field of blanks stays open",
         "<span lang=\"en\">   </span>\n<span lang=\"en\">B</span>\n", "", "B", ""},
        {"a tag right after the marker leaves the field open",
         "<span lang=\"en\"><b>Hi</b></span>\n", "", "", ""},
        {"address in double quotes before the close tags",
         "<audio src=\"" + kPrefix + "p240115.mp3\"></audio>\n", kPrefix + "p240115.mp3", "", ""},
        {"address after another recording on the line",
         "<source src=\"intro.mp3\"><source src=\"" + kPrefix + "p1.mp3\"></audio>\n",
         kPrefix + "p1.mp3", "", ""},
        {"address in single quotes", "<audio src='" + kPrefix + "p2.mp3'>\n", kPrefix + "p2.mp3",
         "", ""},
        {"address unquoted before '>'", "<audio src=" + kPrefix + "p3.mp3>\n", kPrefix + "p3.mp3",
         "", ""},
        {"address before a blank", kPrefix + "p4.mp3 type=audio\n", kPrefix + "p4.mp3", "", ""},
        {"address before '<'", kPrefix + "p5.mp3<br>\n", kPrefix + "p5.mp3", "", ""},
        {"address at the line end", kPrefix + "p6.mp3\r\n", kPrefix + "p6.mp3", "", ""},
    };
    for (const PageCase& c : cases)
        ExpectParts(c);
}

// Each part is listed once as a (part, value) pair in the order found: the translation's line
// comes first, and on the second line the audio address is reported before the script.
TEST(PhrasePage, ListsFindingsInTheOrderTheyWereFound) {
    const PhrasePage page =
        Scan("<p class=\"translation\">T</p>\n" + kPrefix + "n.mp3 <span lang=\"en\">S</span>\n");
    // Three findings, one per part; an empty or repeated value would not add one.
    ASSERT_EQ(page.findings.size(), 3u);
    EXPECT_EQ(page.findings[0], std::make_pair(PagePart::translation, std::string("T")));
    EXPECT_EQ(page.findings[1], std::make_pair(PagePart::audio, kPrefix + "n.mp3"));
    EXPECT_EQ(page.findings[2], std::make_pair(PagePart::script, std::string("S")));
}

// Each piece is scanned alone, so a marker counts only when it lies wholly in one piece. The
// marker string is 24 bytes. First case: it starts at byte 990 of a 999-byte piece, so it is
// split. Second case: it starts exactly at the second piece. Third case: the marker starts at 980
// and ends at 996, but its close tag falls into the second piece.
TEST(PhrasePage, ReadsLongLinesInPiecesOf999Bytes) {
    const std::string marker = "<span lang=\"en\">S</span>";
    // The marker straddles the end of the first piece: found in neither piece.
    EXPECT_EQ(Scan(std::string(kPagePieceBytes - 9, 'x') + marker + "\n").script, "");
    // Wholly in the second piece: found there.
    EXPECT_EQ(Scan(std::string(kPagePieceBytes, 'x') + marker + "\n").script, "S");
    // Marker and close tag in different pieces of one line: like different lines.
    EXPECT_EQ(Scan(std::string(kPagePieceBytes - 19, 'x') + "<span lang=\"en\">abcdefghij</span>\n")
                  .script,
              "");
}

// ReadPagePiece returns true while it gives a piece. A piece ends after a line end or after
// kPagePieceBytes bytes, CR LF comes back as "\n", and a last piece without a line end is still
// returned. The 999 'a's fill the first piece before the '\n' is reached, so the '\n' comes back
// alone.
TEST(PhrasePage, PiecesEndAfterALineEndOr999Bytes) {
    const std::string text = std::string(kPagePieceBytes, 'a') + "\n" + "b\r\nc";
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    ASSERT_NE(file, nullptr);
    std::string piece;
    std::vector<std::string> pieces;
    while (ReadPagePiece(file, piece))
        pieces.push_back(piece);
    std::fclose(file);
    const std::vector<std::string> expected = {std::string(kPagePieceBytes, 'a'), "\n", "b\n", "c"};
    EXPECT_EQ(pieces, expected);
}

// A path that cannot be opened is reported by status, with no scanning.
TEST(PhrasePage, ReportsAPageThatCannotBeOpened) {
    PhrasePage page;
    EXPECT_EQ(ReadPhrasePage("/nonexistent/today.html", kPrefix, page), kPageCannotOpen);
}

} // namespace
