/*
 * Builds and parses the per-sentence names of a long recording, and finds the last sentence of a
 * name practised in a tab-separated score history.
 */
#include "core/sentences/SentenceKeys.h"

#include <vector>

#include "core/text/TabSeparated.h"
#include "core/text/TextLines.h"

std::string SentenceHistoryKey(const std::string& name, int number) {
    return name + "#" + std::to_string(number);
}

std::string SentenceSaveName(const std::string& name, int number) {
    return name + "-" + std::to_string(number);
}

bool ParseSentenceKey(const std::string& key, std::string& name, int& number) {
    // rfind lets the name itself hold '#'. The key is rejected for an empty name or number, more
    // than six digits (which keeps value from overflowing), or a leading zero, which also rules
    // out 0.
    const size_t hash = key.rfind('#');
    if (hash == std::string::npos || hash == 0 || hash + 1 == key.size() ||
        key.size() - hash - 1 > 6 || key[hash + 1] == '0')
        return false;
    int value = 0;
    for (size_t i = hash + 1; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9')
            return false;
        value = value * 10 + (key[i] - '0');
    }
    name = key.substr(0, hash);
    number = value;
    return true;
}

int LastSentencePractised(const std::string& historyText, const std::string& name) {
    int last = 0;
    for (const std::string& line : SplitLines(historyText)) {
        const std::vector<std::string> fields = SplitTabs(line);
        std::string key;
        int number = 0;
        // The key is the second tab field. The last matching line wins, even if an earlier one has
        // a higher K.
        if (fields.size() >= 2 && ParseSentenceKey(fields[1], key, number) && key == name)
            last = number;
    }
    return last;
}
