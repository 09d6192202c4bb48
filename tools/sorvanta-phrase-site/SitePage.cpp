/*
 * Writes the day's page as one HTML string, with the phrase texts escaped and the recording's
 * address in an audio element unless the shape leaves it out.
 */
#include "SitePage.h"

std::string EscapeHtml(const std::string& text) {
    std::string out;
    // Works byte by byte: the UTF-8 sequences of Japanese text pass unchanged, because none of
    // their bytes is "&", "<" or ">".
    for (const char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::string SitePageHtml(const SitePhrase& phrase, const std::string& audioUrl, PageShape shape) {
    // markersSplit puts a newline before each closing tag, e.g. "Hi\n</span>".
    const std::string split = shape == PageShape::markersSplit ? "\n" : "";
    std::string page = "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"UTF-8\">\n"
                       "<title>今日の英語フレーズ</title>\n</head>\n<body>\n"
                       "<h1>今日の英語フレーズ</h1>\n";
    page += "<p class=\"script\"><span lang=\"en\">" + EscapeHtml(phrase.script) + split +
            "</span></p>\n";
    page += "<p class=\"translation\">" + EscapeHtml(phrase.translation) + split + "</p>\n";
    if (shape != PageShape::noAudioAddress)
        page += "<p><audio controls src=\"" + audioUrl + "\"></audio></p>\n";
    page += "</body>\n</html>\n";
    return page;
}
