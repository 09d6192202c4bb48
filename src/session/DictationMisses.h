// The kinds of the words a dictation check missed, with the pronunciations of the speech
// model's dictionary, which is read the first time a check needs it and kept for the rest
// of the process (the read is thread-safe; without the file no kind needing sounds is
// given). The window and the batch tool both explain a check here.
#pragma once

#include <string>

#include "core/dictation/MissExplanation.h"

// script and dictation as the check takes them (Shift_JIS bytes).
MissExplanation ExplainDictation(const std::string& script, const std::string& dictation);
