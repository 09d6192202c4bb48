// The checks of the addresses the learner may set: the phrase site's page and audio hosts and
// the maker's page. wx-free; reentrant.
#pragma once

#include <string>

// "http://" or "https://", a host (a name or IPv4 address of letters, digits, '-' and '.', or
// an IPv6 address in brackets) and optionally ":" and a port 1-65535; nothing else, not
// even a trailing "/". The phrase site's paths are added to it.
bool IsSiteHost(const std::string& text);

// A site host as above, optionally followed by a path that starts with "/" and holds only
// printable ASCII other than space, '"', '<', '>', '\\', '^', '`', '{', '|' and '}'.
bool IsWebPageAddress(const std::string& text);
