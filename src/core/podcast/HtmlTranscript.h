// The text of a transcript published as an HTML page (often without times): the tags
// stripped, the content of <script>, <style> and <head> dropped, each paragraph, heading,
// list item, table row and <br> ending a line, runs of white space made one space, and the
// entities &amp; &lt; &gt; &quot; &apos; &#39; &nbsp; and numeric ones decoded (others kept
// as written). UTF-8 in and out. wx-free; reentrant.
#pragma once

#include <cstddef>
#include <string>

constexpr size_t kMaxTranscriptBytes = 16 * 1024 * 1024;

enum HtmlTranscriptStatus {
    kHtmlTranscriptRead = 0,
    kHtmlTranscriptTooLarge = 1, // over kMaxTranscriptBytes
    kHtmlTranscriptNotText = 2,  // not UTF-8, or control bytes (a binary file)
    kHtmlTranscriptEmpty = 3,    // no text outside the tags
};

struct HtmlTranscript {
    int status = kHtmlTranscriptEmpty;
    std::string text; // lines ending in '\n', none empty
};

HtmlTranscript HtmlTranscriptText(const std::string& bytes);

// True when bytes are UTF-8 text without control bytes other than tab, CR, LF and form feed:
// what any transcript must be before it is read.
bool IsTranscriptText(const std::string& bytes);
