/*
 * Writes one tab-separated line per word with its text, its start and end in seconds, and whether
 * it was aligned or estimated. The lines stop at the shorter of written and spans.
 */
#include "core/words/WordsTsv.h"

#include <cstdio>

std::string WordsTsv(const std::vector<std::string>& written, const std::vector<WordSpan>& spans,
                     int sampleRate) {
    std::string text;
    char times[64];
    for (size_t i = 0; i < written.size() && i < spans.size(); ++i) {
        // The end uses last + 1, the time just after the last sample: at 16000 Hz, span
        // 16000..23999 gives 1.000 and 1.500.
        std::snprintf(times, sizeof times, "\t%.3f\t%.3f\t", double(spans[i].first) / sampleRate,
                      double(spans[i].last + 1) / sampleRate);
        std::string word = written[i];
        for (char& c : word) {
            if (c == '\t' || c == '\r')
                c = ' '; // a field never holds the file's separators
        }
        text += word + times + (spans[i].estimated ? "estimated" : "aligned") + "\n";
    }
    return text;
}
