// The boundary between the Shift_JIS core and the Unicode widgets and log.
#pragma once

#include <wx/string.h>

#include <string>

#include "core/phrase/ShiftJis.h"

inline wxString FromShiftJis(const std::string& sjis) {
    return wxString::FromUTF8(ShiftJisToUtf8(sjis));
}

inline std::string ToShiftJis(const wxString& text) {
    return Utf8ToShiftJis(text.utf8_string());
}
