#include "core/sentences/SentenceKeys.h"

std::string SentenceHistoryKey(const std::string& name, int number) {
    return name + "#" + std::to_string(number);
}

std::string SentenceSaveName(const std::string& name, int number) {
    return name + "-" + std::to_string(number);
}

bool ParseSentenceKey(const std::string& key, std::string& name, int& number) {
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
