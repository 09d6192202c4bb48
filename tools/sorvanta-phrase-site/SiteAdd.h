// Adding a phrase to a data folder (created when missing): the recording as <name>.mp3 (an
// MP3 copied, a WAV encoded with lame) and one line at the end of phrases.tsv, each written
// atomically, the recording first, so that the list never names a missing recording.
#pragma once

#include <string>
#include <vector>

struct NewSitePhrase {
    std::string name;
    std::string script;      // English
    std::string translation; // Japanese
    std::string audioPath;   // an MP3 or WAV file
    std::string date;        // "YYYY-MM-DD" or empty
};

// Adds phrase to folder. Returns what is wrong (short Japanese sentences), empty on success;
// on failure the folder is as it was.
std::vector<std::string> AddSitePhrase(const std::string& folder, const NewSitePhrase& phrase);
