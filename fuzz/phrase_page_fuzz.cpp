// Any bytes as the downloaded page "today.html": the markers, the recording's address and
// the base name taken from it; and the bytes themselves as an address for the base name.
// Checked: each part ends where the page ends it, the findings match the parts, and a base
// name holds no "/".
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "MemoryFile.h"
#include "core/phrase/PhraseName.h"
#include "core/phrase/PhrasePage.h"

namespace {

const std::string kPrefix = "http://127.0.0.1:8765/english/daily/phrase";
const char kBlanks[] = " \t\r\n";

void CheckAddress(const std::string& address) {
    if (address.empty())
        return;
    FUZZ_CHECK(address.compare(0, kPrefix.size(), kPrefix) == 0);
    FUZZ_CHECK(address.find_first_of("\"'<> \t\r\n") == std::string::npos);
    FUZZ_CHECK(address.size() <= kPagePieceBytes);
}

void CheckField(const std::string& field) {
    if (field.empty())
        return;
    FUZZ_CHECK(field.find('<') == std::string::npos);
    FUZZ_CHECK(std::string(kBlanks).find(field.front()) == std::string::npos);
    FUZZ_CHECK(std::string(kBlanks).find(field.back()) == std::string::npos);
    FUZZ_CHECK(field.size() < kPagePieceBytes);
}

void CheckFindings(const PhrasePage& page) {
    FUZZ_CHECK(page.findings.size() <= 3);
    for (const auto& [part, text] : page.findings) {
        const std::string& slot = part == PagePart::audio    ? page.audioAddress
                                  : part == PagePart::script ? page.script
                                                             : page.translation;
        FUZZ_CHECK(text == slot && !text.empty());
    }
}

void CheckName(const std::string& address) {
    const std::string name = PhraseNameFromAddress(address);
    FUZZ_CHECK(name.find('/') == std::string::npos);
    FUZZ_CHECK(address.find(name) != std::string::npos);
    if (IsSafePhraseName(name))
        FUZZ_CHECK(name != "." && name != ".." && name.size() <= kMaxPhraseNameBytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const MemoryFile file(data, size);
    PhrasePage page;
    FUZZ_CHECK(ReadPhrasePage(file.path(), kPrefix, page) == kPageRead);
    CheckAddress(page.audioAddress);
    CheckField(page.script);
    CheckField(page.translation);
    CheckFindings(page);
    CheckName(page.audioAddress);
    CheckName(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
