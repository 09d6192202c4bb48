/*
 * Builds the bytes of a .ScrTrn file from a script and a translation, then writes them in binary
 * mode so that the CR LF pairs reach the disk unchanged.
 */
#include "core/phrase/ScrTrnFile.h"

#include <cstdio>

namespace {
void appendLine(std::string& out, const std::string& text) {
    for (const char c : text) {
        // Each LF gets a CR before it: "a\nb" becomes "a\r\nb\r\n".
        if (c == '\n')
            out += '\r';
        out += c;
    }
    out += "\r\n";
}
} // namespace

std::string ScrTrnText(const std::string& script, const std::string& translation) {
    std::string out;
    appendLine(out, script);
    appendLine(out, translation);
    appendLine(out, "0");
    return out;
}

int WriteScrTrnFile(const std::string& path, const std::string& script,
                    const std::string& translation) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return kScrTrnCannotOpen;
    const std::string text = ScrTrnText(script, translation);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The close is checked as well, because buffered bytes may fail to reach the disk only at that
    // point.
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return kScrTrnWritten;
    std::remove(path.c_str());
    return kScrTrnWriteFailed;
}
