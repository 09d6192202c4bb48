#include "core/library/ScriptFiles.h"

#include <vector>

#include "core/library/FileStart.h"
#include "core/phrase/ShiftJis.h"
#include "core/text/TextLines.h"

namespace {

constexpr size_t kLinesRead = 2;

bool HasControlBytes(const std::string& bytes) {
    for (const char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F)
            return true;
    }
    return false;
}

// The first two lines of path (as SplitLines cuts them). Reads no more than two full-length
// lines could take.
int ReadTwoLines(const std::string& path, std::vector<std::string>& lines) {
    std::string bytes;
    const size_t limit = kLinesRead * (kMaxScriptLineBytes + 2) + 1;
    const int read = ReadFileStart(path, limit, bytes);
    if (read == kFileMissing)
        return kScriptMissing;
    if (read != kFileRead)
        return kScriptUnreadable;
    for (const std::string& line : SplitLines(bytes)) {
        if (lines.size() == kLinesRead)
            break;
        // A line cut off by the limit is longer than the cap too, as the limit is chosen.
        if (line.size() > kMaxScriptLineBytes)
            return kScriptTooLong;
        lines.push_back(line);
    }
    return kScriptRead;
}

size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Rules out overlong forms, UTF-16 surrogates and code points past U+10FFFF.
bool IsShortestForm(unsigned char lead, unsigned char second) {
    return !((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
             (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F));
}

int ReadScript(const std::string& path, bool (*isText)(const std::string&), ScriptText& text) {
    std::vector<std::string> lines;
    const int status = ReadTwoLines(path, lines);
    if (status != kScriptRead)
        return status;
    for (const std::string& line : lines)
        if (HasControlBytes(line) || !isText(line))
            return kScriptNotText;
    text.script = lines.size() > 0 ? lines[0] : std::string();
    text.translation = lines.size() > 1 ? lines[1] : std::string();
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

bool IsUtf8Text(const std::string& bytes) {
    for (size_t pos = 0; pos < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[pos]);
        const size_t length = Utf8SequenceLength(lead);
        if (length == 0 || pos + length > bytes.size())
            return false;
        for (size_t i = 1; i < length; ++i)
            if (!IsContinuation(static_cast<unsigned char>(bytes[pos + i])))
                return false;
        if (length > 1 && !IsShortestForm(lead, static_cast<unsigned char>(bytes[pos + 1])))
            return false;
        pos += length;
    }
    return true;
}

int ReadScrTrnScript(const std::string& path, ScriptText& text) {
    return ReadScript(path, IsShiftJisText, text);
}

int ReadUtf8Script(const std::string& path, ScriptText& text) {
    ScriptText utf8;
    const int status = ReadScript(path, IsUtf8Text, utf8);
    if (status != kScriptRead)
        return status;
    const std::string bom = "\xEF\xBB\xBF";
    if (utf8.script.compare(0, bom.size(), bom) == 0)
        utf8.script.erase(0, bom.size());
    text.script = Utf8ToShiftJis(utf8.script);
    text.translation = Utf8ToShiftJis(utf8.translation);
    return kScriptRead;
}

ScriptLookup FindScriptBeside(const std::string& base) {
    ScriptLookup lookup;
    lookup.path = base + ".ScrTrn";
    lookup.status = ReadScrTrnScript(lookup.path, lookup.text);
    if (lookup.status == kScriptMissing) {
        lookup.path = base + ".txt";
        lookup.status = ReadUtf8Script(lookup.path, lookup.text);
    }
    if (lookup.status == kScriptMissing)
        lookup.path.clear();
    return lookup;
}
