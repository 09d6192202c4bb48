/*
 * Finds a phrase's saved takes among a folder's files by their name pattern, attaches scores from
 * the tab-separated index, formats stamps for display and loads a take's samples.
 * ShadowTakeIndexLine writes the lines that readIndex parses back. ListShadowTakes matches names
 * of the form name + ".shadow." + stamp + ".wav", and files that do not fit are skipped.
 * ReadTakeFile only accepts the mono 16-bit PCM form.
 */
#include "core/shadowing/ShadowTakes.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/library/FileStart.h"
#include "core/text/TextLines.h"
#include "core/wave/WavHeader.h"

namespace {
const std::string kInfix = ".shadow.";
const std::string kWav = ".wav";
constexpr size_t kStampLength = 15; // yyyymmdd-hhmmss

// A stamp must be exactly 15 characters with '-' at position 8 and digits everywhere else. The
// date and time ranges are not checked.
bool isStamp(const std::string& text) {
    if (text.size() != kStampLength || text[8] != '-')
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

// The key is the text before the first tab. A score counts only when it is 1 to 3 digits, so
// std::stoi cannot throw. A later line for the same file overrides an earlier one.
std::map<std::string, int> readIndex(const std::string& text) {
    std::map<std::string, int> scores;
    for (const std::string& line : SplitLines(text)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || tab + 1 >= line.size())
            continue;
        const std::string number = line.substr(tab + 1);
        if (number.size() > 3 || !std::all_of(number.begin(), number.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            continue;
        scores[line.substr(0, tab)] = std::stoi(number);
    }
    return scores;
}
} // namespace

std::string ShadowTakeIndexName(const std::string& name) {
    return name + ".shadow.tsv";
}

std::string ShadowTakeIndexLine(const std::string& file, int score) {
    return file + "\t" + std::to_string(score) + "\n";
}

std::vector<ShadowTake> ListShadowTakes(const std::string& name,
                                        const std::vector<FolderFile>& files,
                                        const std::string& indexText) {
    const std::map<std::string, int> scores = readIndex(indexText);
    const std::string prefix = name + kInfix;
    std::vector<ShadowTake> takes;
    for (const FolderFile& file : files) {
        const std::string& f = file.name;
        // The length is checked first, so exactly kStampLength characters sit between the prefix
        // and ".wav".
        if (f.size() != prefix.size() + kStampLength + kWav.size() ||
            f.compare(0, prefix.size(), prefix) != 0 ||
            f.compare(f.size() - kWav.size(), kWav.size(), kWav) != 0)
            continue;
        ShadowTake take;
        take.file = f;
        take.stamp = f.substr(prefix.size(), kStampLength);
        if (!isStamp(take.stamp))
            continue;
        const auto found = scores.find(f);
        if (found != scores.end())
            take.score = found->second;
        takes.push_back(take);
    }
    // Stamps are fixed-width digits, so descending string order is newest first.
    std::sort(takes.begin(), takes.end(),
              [](const ShadowTake& a, const ShadowTake& b) { return a.stamp > b.stamp; });
    return takes;
}

std::string TakeTimeText(const std::string& s) {
    if (!isStamp(s))
        return s;
    return s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + " " + s.substr(9, 2) +
           ":" + s.substr(11, 2) + ":" + s.substr(13, 2);
}

bool ReadTakeFile(const std::string& path, std::vector<int16_t>& samples, int& sampleRate) {
    std::string file;
    // Reading one byte past the limit lets an oversized file be refused rather than silently cut
    // short.
    if (ReadFileStart(path, kMaxTakeBytes + 1, file) != kFileRead || file.size() > kMaxTakeBytes)
        return false;
    const std::vector<unsigned char> bytes(file.begin(), file.end());
    WavFormat format;
    if (bytes.size() < size_t(kWavHeaderBytes) || !ReadWavHeader(bytes.data(), format) ||
        format.formatTag != 1 || format.channels != 1 || format.bitsPerSample != 16 ||
        format.sampleRate == 0)
        return false;
    // The count is the smaller of the samples actually present and the header's dataBytes, so a
    // truncated file gives what it holds.
    const size_t available = (bytes.size() - kWavHeaderBytes) / 2;
    const size_t count = std::min(available, size_t(format.dataBytes / 2));
    std::vector<int16_t> read(count);
    for (size_t i = 0; i < count; ++i)
        read[i] = int16_t(ReadLe16(&bytes[kWavHeaderBytes + 2 * i]));
    // The outputs are swapped in only on success, so a failure leaves them untouched.
    samples.swap(read);
    sampleRate = int(format.sampleRate);
    return true;
}
