/*
 * Reads a pronouncing dictionary in two ways. LookUpPronunciations streams the file line by line
 * and keeps only the asked words. PronouncingDictionary::Read loads the whole text once and
 * indexes each line as string_views sorted by word, which LookUp binary-searches. Both split lines
 * with lineWord and clean phones with phonesOf, so they yield the same entries.
 */
#include "core/words/PronouncingDictionary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/library/FileStart.h"

namespace {

// The word of a line, without its variant mark "(2)"; false for a line without phones.
bool lineWord(std::string_view line, std::string_view& word, std::string_view& rest) {
    // The word ends at the first blank, so a line with no blank, such as an empty one, is skipped.
    // "read(2)" loses its "(2)" only when the word ends in ')'.
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return false;
    word = line.substr(0, blank);
    rest = line.substr(blank + 1);
    const size_t variant = word.find('(');
    if (variant != std::string_view::npos && word.back() == ')')
        word = word.substr(0, variant);
    return true;
}

// Phones after the word; a comment after '#' is dropped, blanks are made single.
Phones phonesOf(std::string_view rest) {
    // Reading with >> splits at any white space, so tabs, doubled blanks and a trailing '\r' from
    // a CRLF file all vanish.
    std::istringstream in(std::string(rest.substr(0, rest.find('#'))));
    Phones phones;
    std::string phone;
    while (in >> phone)
        phones += (phones.empty() ? "" : " ") + phone;
    return phones;
}

} // namespace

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
        std::string_view word, rest;
        if (!lineWord(line, word, rest) || words.count(std::string(word)) == 0)
            continue;
        const Phones phones = phonesOf(rest);
        if (!phones.empty())
            result.entries[std::string(word)].push_back(phones);
    }
    // End of file sets eof and fail but not bad, so a complete read counts as read.
    result.read = !in.bad();
    return result;
}

bool PronouncingDictionary::Read(const std::string& path) {
    m_text.clear();
    m_lines.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream whole;
    whole << in.rdbuf();
    if (in.bad())
        return false;
    // m_lines holds views into m_text, so m_text must stay unchanged while they are used. Both are
    // cleared first, so a failed Read leaves nothing behind.
    m_text = whole.str();
    const std::string_view text(m_text);
    for (size_t start = 0; start < text.size();) {
        // A last line without '\n' ends at the text's end.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view word, rest;
        if (lineWord(text.substr(start, end - start), word, rest))
            m_lines.emplace_back(word, rest);
        start = end + 1;
    }
    // Stable: a word's alternatives stay in the file's order.
    std::stable_sort(m_lines.begin(), m_lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return true;
}

PronouncingEntries PronouncingDictionary::LookUp(const std::set<std::string>& words) const {
    PronouncingEntries result;
    result.read = !m_text.empty();
    for (const std::string& word : words) {
        auto it =
            std::lower_bound(m_lines.begin(), m_lines.end(), std::string_view(word),
                             [](const auto& line, std::string_view w) { return line.first < w; });
        for (; it != m_lines.end() && it->first == word; ++it) {
            const Phones phones = phonesOf(it->second);
            if (!phones.empty())
                result.entries[word].push_back(phones);
        }
    }
    return result;
}
