// Publishing a data folder's day for any static web server or CDN: the day's page and
// recording under the paths the program fetches, <out>/english/daily/index.html and
// <out>/english/daily/phrase<name>.mp3, the page naming the recording at the base URL
// that learners' programs use as their page and audio host. The recording is written
// before the page, each replaced in one step, so a server never serves a page whose
// recording is missing or a file half written. Earlier days' recordings are left in place.
#pragma once

#include <string>
#include <vector>

// A base URL the page can name: "http://" or "https://", a host name, IPv4 address or
// bracketed IPv6 address and an optional port, nothing more (a final "/" is allowed).
// Empty when fine, else one short Japanese sentence.
std::string SiteBaseUrlProblem(const std::string& url);

// Publishes the phrase of date ("YYYY-MM-DD") from folder into out (made when missing).
// Returns what is wrong (for a folder with problems, a first line and then check's list),
// empty on success; published names the phrase published.
std::vector<std::string> PublishSiteDay(const std::string& folder, const std::string& out,
                                        const std::string& baseUrl, const std::string& date,
                                        std::string& published);
