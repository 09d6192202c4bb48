/*
 * Reads and rewrites the [Settings] group of an INI-style file line by line. A group header sets a
 * flag that decides whether the key=value lines after it are taken (on reading) or dropped (on
 * writing). Reading skips a value that fails IsSiteHost or IsWebPageAddress. Writing builds the
 * new group first, puts it where the first old group stood or at the end, and saves through
 * WriteFileAtomically.
 */
#include "platform/SettingsFile.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "core/phrase/SiteAddress.h"
#include "platform/AtomicFile.h"
#include "platform/StateFile.h"

namespace {

constexpr const char* kGroup = "[Settings]";
constexpr const char* kPageHostKey = "PageHost";
constexpr const char* kAudioHostKey = "AudioHost";
constexpr const char* kMakerUrlKey = "MakerUrl";

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    // Trimming '\r' as well lets files with CRLF line ends match the group and the keys.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool isGroupLine(const std::string& line) {
    // Any line whose first non-blank character is '[' starts a group, whatever its name.
    return !trimmed(line).empty() && trimmed(line)[0] == '[';
}

std::vector<std::string> fileLines(const std::string& path) {
    std::vector<std::string> lines;
    // A missing or unreadable file gives no lines: reading yields empty settings, and writing
    // starts from an empty file.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

} // namespace

StoredSettings ReadStoredSettings(const std::string& path) {
    StoredSettings settings;
    bool inGroup = false;
    for (const std::string& line : fileLines(path)) {
        if (isGroupLine(line)) {
            inGroup = trimmed(line) == kGroup;
            continue;
        }
        // The split is at the first '=', so any later '=' stays part of the value.
        const size_t equals = line.find('=');
        if (!inGroup || equals == std::string::npos)
            continue;
        const std::string key = trimmed(line.substr(0, equals));
        const std::string value = trimmed(line.substr(equals + 1));
        // When a key appears more than once, the last valid value wins; an invalid one leaves the
        // earlier value in place.
        if (key == kPageHostKey && IsSiteHost(value))
            settings.pageHost = value;
        else if (key == kAudioHostKey && IsSiteHost(value))
            settings.audioHost = value;
        else if (key == kMakerUrlKey && IsWebPageAddress(value))
            settings.makerUrl = value;
    }
    return settings;
}

bool WriteStoredSettings(const std::string& path, const StoredSettings& settings,
                         std::string& error) {
    if (!MakeStateFolder(path, error))
        return false;
    std::ostringstream group;
    group << kGroup << "\n";
    const std::pair<const char*, const std::string*> entries[] = {
        {kPageHostKey, &settings.pageHost},
        {kAudioHostKey, &settings.audioHost},
        {kMakerUrlKey, &settings.makerUrl}};
    for (const auto& [key, value] : entries)
        if (!value->empty())
            group << key << "=" << *value << "\n";

    // The file's lines before and after the old group stay; the new group takes its place,
    // or follows them.
    std::ostringstream text;
    bool inGroup = false, written = false;
    for (const std::string& line : fileLines(path)) {
        if (isGroupLine(line)) {
            inGroup = trimmed(line) == kGroup;
            // Every [Settings] group, its header included, is dropped, and the new group goes only
            // where the first one was. Example: "[W]\nw=1\n[Settings]\nPageHost=a\n[O]\n" becomes
            // "[W]\nw=1\n" followed by the new group and then "[O]\n".
            if (inGroup && !written) {
                text << group.str();
                written = true;
            }
        }
        if (!inGroup)
            text << line << "\n";
    }
    // With no old group in the file, the new group follows all the existing lines.
    if (!written)
        text << group.str();
    if (!WriteFileAtomically(path, text.str())) {
        // The error names only the path, since WriteFileAtomically gives no reason.
        error = path;
        return false;
    }
    return true;
}
