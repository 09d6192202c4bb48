/*
 * Reads an HTML transcript in one pass. The bytes are checked for size and text first; then tags,
 * comments and entities are turned into a raw string where only line tags make newlines, and
 * tidyLines collapses that into trimmed, non-empty lines. The dropping state holds the tag whose
 * content is skipped until its closing tag appears.
 */
#include "core/podcast/HtmlTranscript.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "core/text/Utf8Text.h"

namespace {

const char* const kLineTags[] = {"p",  "br", "div", "li", "tr", "h1", "h2",
                                 "h3", "h4", "h5",  "h6", "dt", "dd", "blockquote"};
const char* const kDroppedTags[] = {"script", "style", "head"};

// The tag's name lower-cased, skipping a leading '/' and stopping at the first non-alphanumeric
// byte: "/P class=x" gives "p", "br/" gives "br". Callers pass a non-empty tag.
std::string lowerName(const std::string& tag) {
    size_t at = tag[0] == '/' ? 1 : 0;
    std::string name;
    while (at < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[at])) != 0))
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[at++])));
    return name;
}

bool isOneOf(const std::string& name, const char* const* names, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (name == names[i])
            return true;
    return false;
}

// The entity starting at bytes[at] ('&') decoded into out; the bytes it took (0: not one).
size_t decodeEntity(const std::string& bytes, size_t at, std::string& out) {
    // Only a ';' within 10 bytes of the '&' ends an entity, e.g. "&amp;" takes 5 bytes; an '&' in
    // running text is thus kept as written.
    const size_t semicolon = bytes.find(';', at);
    if (semicolon == std::string::npos || semicolon - at > 10)
        return 0;
    const std::string name = bytes.substr(at + 1, semicolon - at - 1);
    static const struct {
        const char* name;
        const char* text;
    } kNamed[] = {{"amp", "&"},   {"lt", "<"},   {"gt", ">"},
                  {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    for (const auto& named : kNamed) {
        if (name == named.name) {
            out += named.text;
            return semicolon - at + 1;
        }
    }
    // The numeric form, "&#233;" or "&#xE9;"; "&#;" and "&#x;" have no digits and are not taken.
    if (name.size() < 2 || name[0] != '#')
        return 0;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string digits = name.substr(hex ? 2 : 1);
    if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") !=
                              std::string::npos)
        return 0;
    AppendUtf8(std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10), out);
    return semicolon - at + 1;
}

// Text with runs of white space made one space, lines trimmed, empty lines dropped.
std::string tidyLines(const std::string& raw) {
    std::string text, line;
    bool space = false;
    auto endLine = [&] {
        if (!line.empty())
            text += line + '\n';
        line.clear();
        space = false;
    };
    for (const char c : raw) {
        if (c == '\n') {
            endLine();
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f') {
            // A space is owed only after text on the line and written only before the next
            // character, so " a  b \n" becomes "a b\n" with no leading or trailing space.
            space = !line.empty();
        } else {
            if (space)
                line += ' ';
            space = false;
            line += c;
        }
    }
    endLine();
    return text;
}

} // namespace

bool IsTranscriptText(const std::string& bytes) {
    for (const char c : bytes) {
        const unsigned char u = static_cast<unsigned char>(c);
        // DEL counts as a control byte too.
        if ((u < 0x20 && std::strchr("\t\r\n\f", c) == nullptr) || u == 0x7F)
            return false;
    }
    return IsUtf8Text(bytes);
}

HtmlTranscript HtmlTranscriptText(const std::string& bytes) {
    HtmlTranscript read;
    if (bytes.size() > kMaxTranscriptBytes) {
        read.status = kHtmlTranscriptTooLarge;
        return read;
    }
    if (!IsTranscriptText(bytes)) {
        read.status = kHtmlTranscriptNotText;
        return read;
    }
    std::string raw, dropping; // dropping: the tag whose content is skipped
    size_t at = 0;
    while (at < bytes.size()) {
        // A comment runs to "-->", or to the end when unclosed; tags inside it are never seen.
        if (bytes.compare(at, 4, "<!--") == 0) {
            const size_t end = bytes.find("-->", at + 4);
            at = end == std::string::npos ? bytes.size() : end + 3;
        } else if (bytes[at] == '<') {
            const size_t end = bytes.find('>', at);
            // A '<' without a later '>' makes the rest of the text one tag, so nothing after it is
            // kept.
            const std::string tag =
                bytes.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
            at = end == std::string::npos ? bytes.size() : end + 1;
            const std::string name = tag.empty() ? std::string() : lowerName(tag);
            const bool closing = !tag.empty() && tag[0] == '/';
            // While dropping, only the matching closing tag ends the skip; every other tag is
            // ignored.
            if (!dropping.empty()) {
                if (closing && name == dropping)
                    dropping.clear();
            } else if (!closing && isOneOf(name, kDroppedTags, std::size(kDroppedTags))) {
                dropping = name;
            } else if (isOneOf(name, kLineTags, std::size(kLineTags))) {
                raw += '\n';
            }
        } else if (!dropping.empty()) {
            ++at;
        } else if (bytes[at] == '&') {
            // Decoded entities go into raw, not back into bytes, so "&lt;p&gt;" stays the text
            // "<p>" and is never read as a tag.
            const size_t taken = decodeEntity(bytes, at, raw);
            if (taken == 0)
                raw += bytes[at++];
            else
                at += taken;
        } else {
            // A line break of the source is white space; lines end only at tags.
            raw += bytes[at] == '\n' ? ' ' : bytes[at];
            ++at;
        }
    }
    read.text = tidyLines(raw);
    read.status = read.text.empty() ? kHtmlTranscriptEmpty : kHtmlTranscriptRead;
    return read;
}
