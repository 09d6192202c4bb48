// The day's page of the phrase site (UTF-8 HTML): the script in <span lang="en">, the
// translation in class="translation", and the recording's absolute address in an <audio>
// element, each on a line of its own as the program reads them.
#pragma once

#include <string>

#include "SitePhrases.h"

// Where the page and the recordings are, under the site's address (served, and published).
constexpr const char* kSitePagePath = "/english/daily/index.html";
constexpr const char* kSiteAudioPrefix = "/english/daily/phrase"; // then <name>.mp3
constexpr const char* kSiteAudioSuffix = ".mp3";

// How the page is written: as it should be, or with one of the faults the tests serve.
enum class PageShape {
    whole,
    markersSplit,   // each opening marker and its closing tag on different lines
    noAudioAddress, // no <audio> element
};

// "&", "<" and ">" written as entities.
std::string EscapeHtml(const std::string& text);

// The page for phrase; audioUrl is the recording's absolute address.
std::string SitePageHtml(const SitePhrase& phrase, const std::string& audioUrl,
                         PageShape shape = PageShape::whole);
