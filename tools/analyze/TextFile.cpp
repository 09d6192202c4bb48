// The batch tool's text files.
#include "TextFile.h"

#include <cstdio>
#include <vector>

#include "core/text/TextLines.h"
#include "core/text/Utf8Text.h"

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // ok is taken before fclose so a short write still closes the file; fclose is checked too,
    // since buffered bytes can fail to reach the file only on close.
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
}

bool ReadScriptLine(const std::string& path, std::string& line) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::string bytes;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    const bool read = !std::ferror(file);
    std::fclose(file);
    if (!read)
        return false;
    // A UTF-8 byte order mark is dropped before the check, so it never reaches the script line.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    if (!IsUtf8Text(bytes))
        return false;
    const std::vector<std::string> lines = SplitLines(bytes);
    // An empty file gives an empty script line and still counts as read.
    line = lines.empty() ? "" : lines.front();
    return true;
}
