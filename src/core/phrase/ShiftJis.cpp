#include "core/phrase/ShiftJis.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "core/text/Utf8Text.h"

bool IsShiftJisLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

size_t ShiftJisCharLength(const std::string& text, size_t pos) {
    const bool lead = IsShiftJisLeadByte(static_cast<unsigned char>(text[pos]));
    return (lead && pos + 1 < text.size()) ? 2 : 1;
}

namespace {

size_t skipShiftJis(const std::string& text, size_t pos) {
    return ShiftJisCharLength(text, pos);
}

// A whole character that Shift_JIS lacks, or one byte that is not UTF-8.
size_t skipUtf8(const std::string& text, size_t pos) {
    return std::max<size_t>(1, Utf8SequenceLength(text, pos));
}

// Converts with iconv; where a character cannot be converted, writes '?' and skips the
// character as measured by skip().
std::string convert(const char* to, const char* from, const std::string& input,
                    size_t (*skip)(const std::string&, size_t)) {
    std::string output;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return output;
    char buffer[1024];
    size_t pos = 0;
    while (pos < input.size()) {
        char* in = const_cast<char*>(input.data() + pos);
        size_t inLeft = input.size() - pos;
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        output.append(buffer, out - buffer);
        pos = input.size() - inLeft;
        if (done != static_cast<size_t>(-1) || error == E2BIG)
            continue;
        output += '?'; // EILSEQ or EINVAL: an unconvertible or cut-off character
        pos += skip(input, pos);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return output;
}

} // namespace

std::string ShiftJisToUtf8(const std::string& sjis) {
    return convert("UTF-8", "CP932", sjis, skipShiftJis);
}

std::string Utf8ToShiftJis(const std::string& utf8) {
    return convert("CP932", "UTF-8", utf8, skipUtf8);
}
