#include "core/library/ScriptFiles.h"

#include <vector>

#include "core/library/FileStart.h"
#include "core/phrase/ShiftJis.h"
#include "core/text/TextLines.h"

namespace {

constexpr size_t kLinesRead = 2;

bool hasControlBytes(const std::string& bytes) {
    for (const char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F)
            return true;
    }
    return false;
}

// CR LF and a lone CR (the line end of some older editors) become LF. Neither encoding read
// here has 0x0D inside a character, so no character is split.
std::string withLfLineEnds(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t pos = 0; pos < bytes.size(); ++pos) {
        if (bytes[pos] != '\r') {
            text += bytes[pos];
            continue;
        }
        text += '\n';
        if (pos + 1 < bytes.size() && bytes[pos + 1] == '\n')
            ++pos;
    }
    return text;
}

// The first two lines of path (as SplitLines cuts them, any line end). Reads no more than
// two full-length lines could take.
int readTwoLines(const std::string& path, std::vector<std::string>& lines) {
    std::string bytes;
    const size_t limit = kLinesRead * (kMaxScriptLineBytes + 2) + 1;
    const int read = ReadFileStart(path, limit, bytes);
    if (read == kFileMissing)
        return kScriptMissing;
    if (read == kFileNotRegular)
        return kScriptNotRegular;
    if (read != kFileRead)
        return kScriptUnreadable;
    for (const std::string& line : SplitLines(withLfLineEnds(bytes))) {
        if (lines.size() == kLinesRead)
            break;
        // A line cut off by the limit is longer than the cap too, as the limit is chosen.
        if (line.size() > kMaxScriptLineBytes)
            return kScriptTooLong;
        lines.push_back(line);
    }
    return kScriptRead;
}

bool allLines(const std::vector<std::string>& lines, bool (*test)(const std::string&)) {
    for (const std::string& line : lines)
        if (!test(line))
            return false;
    return true;
}

ScriptText scriptOf(const std::vector<std::string>& lines) {
    ScriptText text;
    text.script = lines.size() > 0 ? lines[0] : std::string();
    text.translation = lines.size() > 1 ? lines[1] : std::string();
    return text;
}

std::string withoutByteOrderMark(const std::string& utf8) {
    const std::string bom = "\xEF\xBB\xBF";
    return utf8.compare(0, bom.size(), bom) == 0 ? utf8.substr(bom.size()) : utf8;
}

// The encoding decides whether the text is read; the control bytes only then, so that a
// .txt in neither encoding is reported as such.
int readScript(const std::string& path, bool txt, ScriptText& text) {
    std::vector<std::string> lines;
    const int status = readTwoLines(path, lines);
    if (status != kScriptRead)
        return status;
    const bool utf8 = txt && allLines(lines, IsUtf8Text);
    if (!utf8 && !allLines(lines, IsShiftJisText))
        return txt ? kScriptNotUtf8 : kScriptNotText;
    if (!allLines(lines, [](const std::string& line) { return !hasControlBytes(line); }))
        return kScriptNotText;
    text = scriptOf(lines);
    if (utf8) {
        text.script = Utf8ToShiftJis(withoutByteOrderMark(text.script));
        text.translation = Utf8ToShiftJis(text.translation);
    }
    return kScriptRead;
}

} // namespace

bool IsShiftJisText(const std::string& bytes) {
    for (size_t pos = 0; pos < bytes.size(); ++pos) {
        const unsigned char byte = static_cast<unsigned char>(bytes[pos]);
        if (byte == 0x80 || byte == 0xA0 || byte >= 0xFD)
            return false;
        if (!IsShiftJisLeadByte(byte))
            continue;
        if (++pos == bytes.size())
            return false;
        const unsigned char trail = static_cast<unsigned char>(bytes[pos]);
        if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
            return false;
    }
    return true;
}

int ReadScrTrnScript(const std::string& path, ScriptText& text) {
    return readScript(path, false, text);
}

int ReadTxtScript(const std::string& path, ScriptText& text) {
    return readScript(path, true, text);
}

ScriptLookup FindScriptBeside(const std::string& base) {
    ScriptLookup lookup;
    lookup.path = base + ".ScrTrn";
    lookup.status = ReadScrTrnScript(lookup.path, lookup.text);
    if (lookup.status == kScriptMissing) {
        lookup.path = base + ".txt";
        lookup.status = ReadTxtScript(lookup.path, lookup.text);
    }
    if (lookup.status == kScriptMissing)
        lookup.path.clear();
    return lookup;
}
