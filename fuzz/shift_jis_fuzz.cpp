// Any bytes through the Shift_JIS helpers: the character walk and both conversions.
// Checked: the walk covers every byte once, Shift_JIS to UTF-8 gives well-formed UTF-8, and
// text converted from UTF-8 walks back to the same character count after a round trip.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "core/phrase/ShiftJis.h"
#include "core/text/Utf8Text.h"

namespace {

size_t ShiftJisCharCount(const std::string& text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count) {
        const size_t length = ShiftJisCharLength(text, pos);
        FUZZ_CHECK(length == 1 || length == 2);
        FUZZ_CHECK(pos + length <= text.size());
        FUZZ_CHECK((length == 2) == IsShiftJisLeadByte(static_cast<unsigned char>(text[pos])) ||
                   pos + 1 == text.size());
        pos += length;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ShiftJisCharCount(bytes);
    const std::string utf8 = ShiftJisToUtf8(bytes);
    FUZZ_CHECK(IsUtf8Text(utf8));
    const std::string sjis = Utf8ToShiftJis(bytes);
    FUZZ_CHECK(ShiftJisCharCount(Utf8ToShiftJis(ShiftJisToUtf8(sjis))) == ShiftJisCharCount(sjis));
    return 0;
}
