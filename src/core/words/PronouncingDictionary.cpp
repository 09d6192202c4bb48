#include "core/words/PronouncingDictionary.h"

#include <fstream>
#include <sstream>

#include "core/library/FileStart.h"

const std::vector<Phones>* PronouncingEntries::Find(const std::string& word) const {
    const auto it = entries.find(word);
    return it == entries.end() ? nullptr : &it->second;
}

PronouncingEntries LookUpPronunciations(const std::string& path,
                                        const std::set<std::string>& words) {
    PronouncingEntries result;
    if (RegularFileStatus(path) != kFileRead)
        return result; // a FIFO would block the open, a device be read forever
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return result;
    std::string line;
    while (std::getline(in, line)) {
        const size_t blank = line.find(' ');
        if (blank == std::string::npos)
            continue;
        std::string word = line.substr(0, blank);
        const size_t variant = word.find('(');
        if (variant != std::string::npos && word.back() == ')')
            word.erase(variant);
        if (words.count(word) == 0)
            continue;
        // Phones after the word; a comment after '#' is dropped, blanks are made single.
        std::istringstream rest(line.substr(blank + 1, line.find('#') - blank - 1));
        Phones phones;
        std::string phone;
        while (rest >> phone)
            phones += (phones.empty() ? "" : " ") + phone;
        if (!phones.empty())
            result.entries[word].push_back(phones);
    }
    result.read = !in.bad();
    return result;
}
