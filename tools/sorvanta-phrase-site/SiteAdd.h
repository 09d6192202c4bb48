// Adding a phrase to a data folder (created when missing): the recording as <name>.mp3 (an
// MP3 copied, a WAV encoded with lame) and one line at the end of phrases.tsv.
// The recording is made first, beside its place, under a temporary name; then, with the
// folder locked (SiteLock.h), the folder is cleaned of what killed writers left and checked,
// the new list is written beside the old one, the recording moved into place and the list
// renamed over the old one. Concurrent adds therefore all land, and a killed add leaves
// nothing that the next writer or "check --repair" does not remove (SiteLeftovers.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "SiteLock.h"

struct NewSitePhrase {
    std::string name;
    std::string script;      // English
    std::string translation; // Japanese
    std::string audioPath;   // an MP3 or WAV file of at least kMinRecordingSeconds
    std::string date;        // "YYYY-MM-DD" or empty
};

// Adds phrase to folder. Returns what is wrong (short Japanese sentences; for a folder with
// problems, a first line and then check's list), empty on success; on failure the folder is
// as it was. wait and onWaiting: see SiteFolderLock::Take.
std::vector<std::string> AddSitePhrase(const std::string& folder, const NewSitePhrase& phrase,
                                       SiteFolderLock::Wait wait = SiteFolderLock::Wait::untilFree,
                                       const std::function<void()>& onWaiting = nullptr);
