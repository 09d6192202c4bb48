// words.tsv: one line per script word in script order, tab-separated, no header: the word
// as written (UTF-8; a tab or CR in it becomes a blank), its start and end in seconds with 3
// decimals (end = the time just after its last sample), and "aligned" or "estimated". wx-free;
// reentrant.
#pragma once

#include <string>
#include <vector>

#include "core/words/WordSpans.h"

// written and spans have the same number of entries; sampleRate > 0.
std::string WordsTsv(const std::vector<std::string>& written, const std::vector<WordSpan>& spans,
                     int sampleRate);
