// Splitting one line of a tab-separated text file into its fields. wx-free; reentrant.
#pragma once

#include <string>
#include <vector>

// The fields of line between its tabs, empty ones included: "a\t\tb" gives {"a", "", "b"}
// and "" gives {""}. The line end must already be removed.
inline std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}
