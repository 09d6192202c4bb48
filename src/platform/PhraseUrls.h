// The phrase site's two addresses, made from the page host and audio host settings.
#pragma once

#include <string>

#include "platform/Settings.h"

// The day's page.
inline std::string PhrasePageUrl() {
    return PageHost() + "/english/daily/index.html";
}

// Every recording's address starts with this; the page names the recording with it.
inline std::string PhraseAudioPrefix() {
    return AudioHost() + "/english/daily/phrase";
}
