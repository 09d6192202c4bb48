/*
 * SetAsideNonUtf8Arguments splits argv once into two file-scope lists. The remaining functions
 * only return these lists or log the set-aside one.
 */
#include "gui/NonUtf8Arguments.h"

#include "core/text/Utf8Text.h"

#include <wx/log.h>
#include <wx/string.h>

namespace {
std::vector<std::string> g_setAside;
std::vector<std::string> g_utf8;
} // namespace

void SetAsideNonUtf8Arguments(int& argc, char** argv) {
    // The program's name keeps slot 0 and is not tested; kept starts at 0 only when argc is 0.
    int kept = argc > 0 ? 1 : 0;
    for (int i = 1; i < argc; ++i) {
        if (IsUtf8Text(argv[i])) {
            g_utf8.emplace_back(argv[i]);
            argv[kept++] = argv[i];
        } else
            g_setAside.emplace_back(argv[i]);
    }
    argc = kept;
    // kept never exceeds the original argc, so this slot lies within argv.
    argv[argc] = nullptr;
}

const std::vector<std::string>& Utf8Arguments() {
    return g_utf8;
}

const std::vector<std::string>& NonUtf8Arguments() {
    return g_setAside;
}

bool ReportNonUtf8Arguments() {
    for (const std::string& bytes : g_setAside)
        wxLogMessage(wxS("%s はファイル名が UTF-8 ではないため開きませんでした。"),
                     wxString::FromUTF8(WithReplacementCharacters(bytes)));
    return !g_setAside.empty();
}
