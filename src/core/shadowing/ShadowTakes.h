// The learner's takes of one phrase: the recordings "<name>.shadow.<yyyymmdd-hhmmss>.wav"
// beside the phrase, their scores in "<name>.shadow.tsv" (a line "<file>\t<score>" per scored
// take, appended as each is saved), and reading a take back. wx-free; reentrant.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/library/PracticeLibrary.h"

struct ShadowTake {
    std::string file;  // the file name in the folder
    std::string stamp; // yyyymmdd-hhmmss
    int score = -1;    // the overall score; -1 when the take was not scored
};

// "<name>.shadow.tsv", the score index of the phrase's takes.
std::string ShadowTakeIndexName(const std::string& name);
// The index's line of a take: "<file>\t<score>\n".
std::string ShadowTakeIndexLine(const std::string& file, int score);

// The takes of phrase `name` among files, newest first, with their scores from the index's
// text (lines that do not parse, and lines of takes no longer there, are passed over).
std::vector<ShadowTake> ListShadowTakes(const std::string& name,
                                        const std::vector<FolderFile>& files,
                                        const std::string& indexText);

// "2026-12-15 12:07:18" from "20261215-120718"; the stamp itself when it is not of that form.
std::string TakeTimeText(const std::string& stamp);

// The samples of a mono 16-bit PCM WAV file (as the takes are written). False, with samples
// and sampleRate untouched, when the file cannot be read, is no regular file, is longer than
// kMaxTakeBytes (over ten minutes of any take) or is of another form.
constexpr size_t kMaxTakeBytes = 64 * 1024 * 1024;
bool ReadTakeFile(const std::string& path, std::vector<int16_t>& samples, int& sampleRate);
