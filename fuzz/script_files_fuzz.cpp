// Any bytes as the script file beside a recording, read as a .txt (UTF-8 or Shift_JIS) and as
// a .ScrTrn. Checked: a read script is Shift_JIS text, and holds no line end.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "MemoryFile.h"
#include "core/library/ScriptFiles.h"

namespace {

void CheckText(int status, const ScriptText& text) {
    if (status != kScriptRead)
        return;
    for (const std::string* line : {&text.script, &text.translation}) {
        FUZZ_CHECK(line->find('\n') == std::string::npos);
        FUZZ_CHECK(line->empty() || IsShiftJisText(*line));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    MemoryFile file(data, size);
    ScriptText text;
    CheckText(ReadTxtScript(file.path(), text), text);
    ScriptText scrTrn;
    CheckText(ReadScrTrnScript(file.path(), scrTrn), scrTrn);
    return 0;
}
