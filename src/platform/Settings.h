// The program's three settings: compiled-in defaults that environment variables override.
#pragma once

#include <string>

// Scheme, host and optional port of the phrase page (SORVANTA_PAGE_HOST).
std::string PageHost();
// Scheme, host and optional port of the phrase audio (SORVANTA_AUDIO_HOST).
std::string AudioHost();
// Absolute plain-HTTP address of the maker's page (SORVANTA_MAKER_URL).
std::string MakerUrl();
