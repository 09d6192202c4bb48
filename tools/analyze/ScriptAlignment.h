// The script's words placed in a recording as the program places them: the dictation check's
// words of its Shift_JIS form, aligned to the whole recording as read.
#pragma once

#include <string>
#include <vector>

#include "core/words/ScriptWords.h"
#include "core/words/WordAlignment.h"

class CWavPara;

struct RecordingWords {
    std::vector<ScriptWord> words;    // the program's words of the script
    WordAlignment alignment;          // one span per word when aligned
    std::vector<std::string> written; // UTF-8, as in the script file
};

// script: UTF-8. wave: as loaded, its read window still at the recording's beginning.
RecordingWords AlignScript(const std::string& script, const CWavPara& wave);
