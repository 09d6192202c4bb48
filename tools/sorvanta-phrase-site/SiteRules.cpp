/*
 * Checks a new phrase's name, texts and date, returning an empty string when a value passes and
 * otherwise a Japanese message naming the fault.
 */
#include "SiteRules.h"

#include "SitePage.h"
#include "SitePhrases.h"
#include "TerminalText.h"
#include "core/phrase/PhraseName.h"

namespace {

bool isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

} // namespace

std::string SiteNameProblem(const std::string& name) {
    if (name.empty())
        return "名前が空です";
    // The message's limit subtracts 6, the bytes of the "phrase" prefix, since phrase<name> must
    // pass the same rule.
    bool allowed = IsSafePhraseName(name) && IsSafePhraseName("phrase" + name);
    for (const char c : name)
        allowed = allowed && isNameCharacter(c);
    if (!allowed)
        return "名前「" + name + "」は使えません（英数字と - _ . だけで " +
               std::to_string(kMaxPhraseNameBytes - 6) + " 文字まで）";
    // Checked after the character rule, so a name like "a.mp3" gets this message, not the general
    // one.
    if (name.find(".mp3") != std::string::npos)
        return "名前に「.mp3」は入れられません";
    return "";
}

std::string SiteTextProblem(const std::string& label, const std::string& text) {
    if (text.empty())
        return label + "が空です";
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8SequenceLength(text, at);
        if (length == 0)
            return label + "が UTF-8 ではありません";
        if (IsControlCharacter(text, at, length))
            return label + "に改行やタブなどの制御文字があります";
        at += length;
    }
    // Measured after EscapeHtml, so characters written as entities count at their entity length.
    if (EscapeHtml(text).size() > kMaxSiteTextBytes)
        return label + "が長すぎます（" + std::to_string(kMaxSiteTextBytes) + " バイトまで）";
    return "";
}

std::string SiteDateProblem(const std::string& date) {
    if (IsSiteDate(date))
        return "";
    return "日付「" + date + "」が正しくありません（YYYY-MM-DD）";
}
