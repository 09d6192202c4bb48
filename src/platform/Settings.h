// The program's three settings. Each is the environment variable's value when it is set (the
// tests and ./run name their sites so), else the learner's setting in the state file
// (SettingsFile.h, "設定"), else the built-in default. The GUI thread's; not thread-safe.
#pragma once

#include <string>

// Scheme, host and optional port of the phrase page (SORVANTA_PAGE_HOST).
std::string PageHost();
// Scheme, host and optional port of the phrase audio (SORVANTA_AUDIO_HOST).
std::string AudioHost();
// Absolute address of the maker's page (SORVANTA_MAKER_URL).
std::string MakerUrl();

// The built-in defaults, shown in "設定" beside the learner's values.
extern const char* const kDefaultPhraseHost;
extern const char* const kDefaultMakerUrl;

// True when neither the environment nor the state file names the page host or the audio
// host: the built-in default site is the one fetched from.
bool UsesDefaultPhraseSite();

// For the rest of the run, the default site's page host and audio host are host (the
// program's own stand-in serving the demo phrases); an empty host ends that. A named site
// (environment or state file) still wins.
void SetDefaultPhraseSiteStandIn(const std::string& host);
