/*
 * Builds the practice library from a folder listing. Files are grouped by base name into pairs of
 * a .wav and a .ScrTrn. Each complete pair is opened to confirm a WAV start and a readable script.
 * The entries that pass get their translation, the later of the two modification times and the
 * last scores from the history summary, then are sorted newest first.
 */
#include "core/library/PracticeLibrary.h"

#include <algorithm>
#include <map>

#include "core/library/AudioKind.h"
#include "core/library/FileStart.h"
#include "core/library/ScriptFiles.h"
#include "core/phrase/PhraseName.h"

namespace {

const std::string kWavEnding = ".wav";
const std::string kScrTrnEnding = ".ScrTrn";

bool endsWith(const std::string& text, const std::string& ending) {
    // Strictly longer: a file named just ".wav" has no base name and is not paired.
    return text.size() > ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

bool startsAsWav(const std::string& path) {
    std::string start;
    return ReadFileStart(path, kAudioKindBytes, start) == kFileRead &&
           AudioKindOf(start) == kAudioWav;
}

PhraseScores scoresOf(const std::map<std::string, PhraseScores>& kind, const std::string& name) {
    const auto found = kind.find(name);
    return found != kind.end() ? found->second : PhraseScores();
}

struct Pair {
    // Point into the files vector given to ListLibrary, so a Pair is valid only while that listing
    // lives.
    const FolderFile* wav = nullptr;
    const FolderFile* scrTrn = nullptr;
};

// Builds the entry of a complete pair; false when one of its files is refused.
bool makeEntry(const std::string& folder, const std::string& name, const Pair& pair,
               const HistorySummary& history, LibraryEntry& entry) {
    // The name is checked before any file is opened, so a name saving would refuse costs no reads.
    if (!IsSafePhraseName(name) || !IsUtf8Text(name))
        return false;
    entry.name = name;
    entry.wavPath = folder + name + kWavEnding;
    ScriptText text;
    if (!startsAsWav(entry.wavPath) ||
        ReadScrTrnScript(folder + name + kScrTrnEnding, text) != kScriptRead)
        return false;
    entry.translation = text.translation;
    // Both pointers are set here, as ListLibrary calls this only for complete pairs.
    entry.modified = std::max(pair.wav->modified, pair.scrTrn->modified);
    entry.dictation = scoresOf(history.dictation, name);
    entry.shadowing = scoresOf(history.shadowing, name);
    return true;
}

} // namespace

std::vector<LibraryEntry> ListLibrary(const std::string& folder,
                                      const std::vector<FolderFile>& files,
                                      const HistorySummary& history) {
    std::map<std::string, Pair> pairs;
    for (const FolderFile& file : files) {
        // "a.wav" and "a.ScrTrn" meet under the key "a"; the match is case-sensitive, so "a.WAV"
        // is left out.
        if (endsWith(file.name, kWavEnding))
            pairs[file.name.substr(0, file.name.size() - kWavEnding.size())].wav = &file;
        else if (endsWith(file.name, kScrTrnEnding))
            pairs[file.name.substr(0, file.name.size() - kScrTrnEnding.size())].scrTrn = &file;
    }
    std::vector<LibraryEntry> entries;
    for (const auto& [name, pair] : pairs) {
        LibraryEntry entry;
        if (pair.wav && pair.scrTrn && makeEntry(folder, name, pair, history, entry))
            entries.push_back(entry);
    }
    // The map yields entries in byte order of name, and the stable sort keeps that order among
    // equal times.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const LibraryEntry& a, const LibraryEntry& b) { return a.modified > b.modified; });
    return entries;
}
