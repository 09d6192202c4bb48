// Splitting a text into its lines. wx-free; reentrant.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The lines of text: LF ends a line, a CR before it is dropped (files edited on another
// system), a last line without a line end counts and a final line end adds no empty line.
// "a\r\n\nb" gives {"a", "", "b"}; "" gives {}.
template <typename Visit> void ForEachLine(const std::string& text, Visit visit);

// The same lines as views into text, valid while text is: no copy of each line.
template <typename Visit> void ForEachLineInPlace(const std::string& text, Visit visit);

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    ForEachLine(text, [&lines](const std::string& line) { lines.push_back(line); });
    return lines;
}

// Calls visit(line) for each line of text as SplitLines gives them, one after the other, for
// texts too large to hold twice (the history). line is only valid during the call.
template <typename Visit> void ForEachLine(const std::string& text, Visit visit) {
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        line.assign(text, start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        visit(static_cast<const std::string&>(line));
        start = end + 1;
    }
}

template <typename Visit> void ForEachLineInPlace(const std::string& text, Visit visit) {
    const std::string_view all(text);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view line = all.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        visit(line);
        start = end + 1;
    }
}
