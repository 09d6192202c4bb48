/*
 * Maps a transcript's MIME type to a kind by stripping its parameters, spaces and case. It then
 * picks the link of the best kind by the enum's order and names each kind for display.
 * BestTranscript relies on None being the largest value, so unknown types never win.
 */
#include "core/podcast/TranscriptKind.h"

#include <cctype>
#include <string>

namespace {

// The type without parameters, trimmed and in lower case.
std::string bareType(const std::string& type) {
    std::string bare;
    // Only the part before the first ';' is kept; with no ';' find gives npos and substr keeps the
    // whole string. Spaces anywhere in it are dropped, so " Text/VTT ;x" becomes "text/vtt".
    for (const char c : type.substr(0, type.find(';')))
        if (!std::isspace(static_cast<unsigned char>(c)))
            bare += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return bare;
}

} // namespace

TranscriptKind TranscriptKindOfType(const std::string& type) {
    const std::string bare = bareType(type);
    if (bare == "application/json")
        return TranscriptKind::Json;
    if (bare == "text/vtt")
        return TranscriptKind::Vtt;
    if (bare == "application/x-subrip" || bare == "application/srt" || bare == "text/srt")
        return TranscriptKind::Srt;
    if (bare == "text/html")
        return TranscriptKind::Html;
    if (bare == "text/plain")
        return TranscriptKind::Text;
    return TranscriptKind::None;
}

int BestTranscript(const std::vector<TranscriptLink>& links) {
    int best = -1;
    TranscriptKind bestKind = TranscriptKind::None;
    for (size_t i = 0; i < links.size(); ++i) {
        const TranscriptKind kind = TranscriptKindOfType(links[i].type);
        // Strict less-than keeps the first link of a kind on ties, and starting from None means a
        // list of only unknown types returns -1.
        if (kind < bestKind) {
            bestKind = kind;
            best = static_cast<int>(i);
        }
    }
    return best;
}

const char* TranscriptKindName(TranscriptKind kind) {
    switch (kind) {
    case TranscriptKind::Json:
        return "JSON";
    case TranscriptKind::Vtt:
        return "VTT";
    case TranscriptKind::Srt:
        return "SRT";
    case TranscriptKind::Html:
        return "HTML";
    case TranscriptKind::Text:
        return "テキスト";
    case TranscriptKind::None:
        break;
    }
    return "なし";
}
