/*
 * A recursive-descent reader: Parse reads one value and allows only white space after it,
 * ReadValue dispatches on the first byte, and objects and arrays recurse back into ReadValue one
 * level deeper. Every failure goes through Fail, which records the status Parse returns, and m_pos
 * stays where reading stopped so ParseJson can report it. The parser holds a reference to the
 * caller's bytes, which must outlive it.
 */
#include "core/podcast/JsonValue.h"

#include <cstdlib>
#include <cstring>

#include "core/text/Utf8Text.h"

namespace {

class JsonParser {
public:
    explicit JsonParser(const std::string& bytes) : m_bytes(bytes) {}

    int Parse(JsonValue& value) {
        SkipSpace();
        if (!ReadValue(value, 0))
            return m_status;
        SkipSpace();
        return m_pos == m_bytes.size() ? kJsonRead : kJsonSyntax;
    }
    size_t Position() const { return m_pos; }

private:
    // Stores the status and returns false, so a failing reader can return Fail() in one step; the
    // default is a syntax error.
    bool Fail(int status = kJsonSyntax) {
        m_status = status;
        return false;
    }
    bool AtEnd() const { return m_pos >= m_bytes.size(); }
    // At the end Peek gives '\0', which matches no case below, so readers fail there instead of
    // reading past the text.
    char Peek() const { return AtEnd() ? '\0' : m_bytes[m_pos]; }
    void SkipSpace() {
        // std::strchr also finds the terminating '\0', so a zero byte must be ruled out or it
        // would be skipped as white space.
        while (!AtEnd() && m_bytes[m_pos] != '\0' && std::strchr(" \t\r\n", m_bytes[m_pos]))
            ++m_pos;
    }
    bool Literal(const char* word) {
        const size_t length = std::strlen(word);
        if (m_bytes.compare(m_pos, length, word) != 0)
            return Fail();
        m_pos += length;
        return true;
    }

    bool ReadValue(JsonValue& value, int depth) {
        // Depth counts open objects and arrays, the top-level one being 1, so 32 nested levels
        // read and a 33rd fails with kJsonTooDeep.
        switch (Peek()) {
        case '{':
            return ReadObject(value, depth + 1);
        case '[':
            return ReadArray(value, depth + 1);
        case '"':
            value.kind = JsonKind::String;
            return ReadString(value.text);
        case 't':
            value.kind = JsonKind::Bool;
            value.boolean = true;
            return Literal("true");
        case 'f':
            value.kind = JsonKind::Bool;
            return Literal("false");
        case 'n':
            return Literal("null");
        // Any other first byte is tried as a number; a stray '}' or letter fails in ReadDigits as
        // a syntax error.
        default:
            value.kind = JsonKind::Number;
            return ReadNumber(value.number);
        }
    }

    bool ReadObject(JsonValue& value, int depth) {
        if (depth > kMaxJsonDepth)
            return Fail(kJsonTooDeep);
        value.kind = JsonKind::Object;
        ++m_pos;
        SkipSpace();
        if (Peek() == '}') {
            ++m_pos;
            return true;
        }
        for (;;) {
            SkipSpace();
            std::string name;
            // Member names must be strings; Fail(m_status) keeps the status ReadString set, so a
            // name that is not UTF-8 reports kJsonNotText and a missing quote kJsonSyntax.
            if (Peek() != '"' || !ReadString(name))
                return Fail(m_status);
            SkipSpace();
            if (Peek() != ':')
                return Fail();
            ++m_pos;
            SkipSpace();
            // Members are appended in the text's order and duplicates are all kept; Member returns
            // the first.
            value.members.emplace_back(std::move(name), JsonValue());
            if (!ReadValue(value.members.back().second, depth))
                return false;
            SkipSpace();
            if (Peek() == '}') {
                ++m_pos;
                return true;
            }
            if (Peek() != ',')
                return Fail();
            ++m_pos;
        }
    }

    bool ReadArray(JsonValue& value, int depth) {
        if (depth > kMaxJsonDepth)
            return Fail(kJsonTooDeep);
        value.kind = JsonKind::Array;
        ++m_pos;
        SkipSpace();
        if (Peek() == ']') {
            ++m_pos;
            return true;
        }
        for (;;) {
            SkipSpace();
            value.items.emplace_back();
            if (!ReadValue(value.items.back(), depth))
                return false;
            SkipSpace();
            if (Peek() == ']') {
                ++m_pos;
                return true;
            }
            if (Peek() != ',')
                return Fail();
            ++m_pos;
        }
    }

    // The number's token as JSON writes it, converted by strtod.
    bool ReadNumber(double& number) {
        // Example: "-0.5e+3" passes each part and strtod gives -500, while "1." and "-" alone
        // fail.
        const size_t start = m_pos;
        if (Peek() == '-')
            ++m_pos;
        if (!ReadDigits(false))
            return Fail();
        if (Peek() == '.') {
            ++m_pos;
            if (!ReadDigits(true))
                return Fail();
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++m_pos;
            if (Peek() == '+' || Peek() == '-')
                ++m_pos;
            if (!ReadDigits(true))
                return Fail();
        }
        const std::string token = m_bytes.substr(start, m_pos - start);
        number = std::strtod(token.c_str(), nullptr);
        return true;
    }
    // One or more digits; a leading zero may not be followed by more unless fraction digits.
    bool ReadDigits(bool fraction) {
        const size_t start = m_pos;
        while (!AtEnd() && m_bytes[m_pos] >= '0' && m_bytes[m_pos] <= '9')
            ++m_pos;
        if (m_pos == start)
            return false;
        // Only the integer part is held to this: "0" and "10" pass, "01" fails; fraction and
        // exponent digits such as "0.05" or "1e05" may start with 0.
        return fraction || m_bytes[start] != '0' || m_pos - start == 1;
    }

    bool ReadString(std::string& text) {
        ++m_pos; // the opening quote
        for (;;) {
            if (AtEnd())
                return Fail();
            const unsigned char c = static_cast<unsigned char>(m_bytes[m_pos]);
            if (c == '"') {
                ++m_pos;
                return true;
            }
            // Raw control bytes below 0x20 must be escaped inside a JSON string.
            if (c < 0x20)
                return Fail();
            if (c == '\\') {
                if (!ReadEscape(text))
                    return false;
                continue;
            }
            // Copies one whole UTF-8 sequence at a time; a length of 0 is refused as kJsonNotText.
            const size_t length = Utf8SequenceLength(m_bytes, m_pos);
            if (length == 0)
                return Fail(kJsonNotText);
            text.append(m_bytes, m_pos, length);
            m_pos += length;
        }
    }

    bool ReadEscape(std::string& text) {
        ++m_pos;
        const char c = Peek();
        ++m_pos;
        const char* const from = "\"\\/bfnrt";
        const char* const to = "\"\\/\b\f\n\r\t";
        // '\0', given at the end of the text, is excluded so strchr cannot match the terminator of
        // from.
        if (c != '\0' && c != 'u') {
            const char* at = std::strchr(from, c);
            if (at == nullptr)
                return Fail();
            text += to[at - from];
            return true;
        }
        if (c != 'u')
            return Fail();
        unsigned code = 0;
        if (!ReadHex(code))
            return false;
        if (code >= 0xDC00 && code <= 0xDFFF)
            return Fail(kJsonNotText);
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (m_bytes.compare(m_pos, 2, "\\u") != 0)
                return Fail(kJsonNotText);
            m_pos += 2;
            if (!ReadHex(low))
                return false;
            if (low < 0xDC00 || low > 0xDFFF)
                return Fail(kJsonNotText);
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        // A decoded zero is refused so no string holds a NUL byte.
        if (code == 0)
            return Fail(kJsonNotText);
        AppendUtf8(code, text);
        return true;
    }
    bool ReadHex(unsigned& code) {
        for (int i = 0; i < 4; ++i, ++m_pos) {
            const char c = Peek();
            // Four hex digits shifted in most significant first, e.g. "00e9" gives 0xE9; callers
            // start code at 0.
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= static_cast<unsigned>(c - 'A' + 10);
            else
                return Fail();
        }
        return true;
    }

    const std::string& m_bytes;
    size_t m_pos = 0;
    int m_status = kJsonSyntax;
};

} // namespace

// Linear search in member order; a non-Object has no members and so gives null.
const JsonValue* JsonValue::Member(const std::string& name) const {
    for (const auto& member : members)
        if (member.first == name)
            return &member.second;
    return nullptr;
}

int ParseJson(const std::string& bytes, JsonValue& value, size_t* errorOffset) {
    // Cleared first so the caller never keeps an earlier tree; the size cap returns before parsing
    // and leaves errorOffset untouched.
    value = JsonValue();
    if (bytes.size() > kMaxJsonBytes)
        return kJsonTooLarge;
    JsonParser parser(bytes);
    // Parsed into a separate value so a partial tree from a failed parse never reaches the caller.
    JsonValue read;
    const int status = parser.Parse(read);
    if (status == kJsonRead)
        value = std::move(read);
    else if (errorOffset)
        *errorOffset = parser.Position();
    return status;
}
