// A path of the file system (bytes in the file-name encoding) as wx text, for logging and for
// wx's file functions.
#pragma once

#include <wx/strconv.h>
#include <wx/string.h>

#include <string>

inline wxString FileNameText(const std::string& path) {
    return wxString(path.c_str(), *wxConvFileName);
}
