// The learner's settings in the state file (StateFile.h): the phrase site's page host and audio
// host and the maker's page, in the file's [Settings] group. The file is in wx's configuration
// format, which also holds the window's state; a write keeps the file's other lines as they are.
// No wx; reentrant, but two writers of one file at once may lose one's change.
#pragma once

#include <string>

// Each value as written in the file; empty: not set (the built-in default holds).
struct StoredSettings {
    std::string pageHost;  // scheme, host and optional port (core/phrase/SiteAddress.h)
    std::string audioHost; // the same
    std::string makerUrl;  // a web page's address
};

// The [Settings] group of the file at path. A missing file, a missing group or a value that
// fails its check (the file was edited by hand) leaves that value empty.
StoredSettings ReadStoredSettings(const std::string& path);

// Replaces the [Settings] group of the file at path (creating the file and its folder when
// missing) with settings' values that are not empty, in one atomic write. The values must
// have passed their checks. False, with error saying why, when the file cannot be written.
bool WriteStoredSettings(const std::string& path, const StoredSettings& settings,
                         std::string& error);
