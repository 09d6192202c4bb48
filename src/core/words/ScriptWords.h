// The words of a script as the dictation check has them: split at blanks and line ends, each
// as written, as the check line shows it (lower case) and in its compared form. The word
// strip, the aligner and the check all count words this way. wx-free; reentrant.
#pragma once

#include <string>
#include <vector>

struct ScriptWord {
    std::string written;    // as in the script (Shift_JIS bytes)
    std::string checked;    // lower case, as the check line shows it
    std::string normalised; // the form the check compares
};

std::vector<ScriptWord> ScriptWordsOf(const std::string& script);
