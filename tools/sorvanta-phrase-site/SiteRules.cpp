#include "SiteRules.h"

#include "SitePage.h"
#include "SitePhrases.h"
#include "core/phrase/PhraseName.h"

namespace {

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

// The length of the UTF-8 sequence that starts at text[at], 0 when it is not a valid one
// (overlong forms, surrogates and code points above U+10FFFF are not).
size_t Utf8SequenceLength(const std::string& text, size_t at) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    unsigned codePoint = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

// C0 and C1 control characters and DEL (tabs and line ends among them).
bool IsControl(const std::string& text, size_t at, size_t length) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (length == 1)
        return lead < 0x20 || lead == 0x7F;
    return length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
}

} // namespace

std::string SiteNameProblem(const std::string& name) {
    if (name.empty())
        return "名前が空です";
    bool allowed = IsSafePhraseName(name) && IsSafePhraseName("phrase" + name);
    for (const char c : name)
        allowed = allowed && IsNameCharacter(c);
    if (!allowed)
        return "名前「" + name + "」は使えません（英数字と - _ . だけで " +
               std::to_string(kMaxPhraseNameBytes - 6) + " 文字まで）";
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
        if (IsControl(text, at, length))
            return label + "に改行やタブなどの制御文字があります";
        at += length;
    }
    if (EscapeHtml(text).size() > kMaxSiteTextBytes)
        return label + "が長すぎます（" + std::to_string(kMaxSiteTextBytes) + " バイトまで）";
    return "";
}

std::string SiteDateProblem(const std::string& date) {
    if (IsSiteDate(date))
        return "";
    return "日付「" + date + "」が正しくありません（YYYY-MM-DD）";
}
