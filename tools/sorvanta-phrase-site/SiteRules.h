// What a phrase of the site may hold: its name, its two texts and its date. Each check
// returns an empty string when the value is fine, otherwise one short Japanese sentence
// that says what is wrong.
#pragma once

#include <cstddef>
#include <string>

// Longest script or translation, in bytes as written on the page (UTF-8, "&", "<", ">" as
// entities): its page line then stays within the piece the program reads at once.
constexpr size_t kMaxSiteTextBytes = 600;

// A name becomes the file <name>.mp3, the address .../phrase<name>.mp3 and the program's
// saved phrase<name>.wav: letters, digits, "-", "_" and "." only (the address passes the
// page, its encoding and the URL unchanged), never ".mp3" inside (the program cuts the
// address at the first ".mp3"), and both <name> and phrase<name> pass the program's safe
// base name rule.
std::string SiteNameProblem(const std::string& name);

// One line of UTF-8 text, not empty, no control characters, within kMaxSiteTextBytes.
// label names the field in the sentence ("英文", "日本語訳").
std::string SiteTextProblem(const std::string& label, const std::string& text);

// A real calendar date written YYYY-MM-DD.
std::string SiteDateProblem(const std::string& date);
