// Splitting a text into its lines. wx-free; reentrant.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The lines of text: LF ends a line, a CR before it is dropped (files edited on another
// system), a last line without a line end counts and a final line end adds no empty line.
// "a\r\n\nb" gives {"a", "", "b"}; "" gives {}.
inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}
