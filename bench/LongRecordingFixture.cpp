/*
 * Builds a long recording once in the temporary folder by running sox on a fixture file, then
 * rewrites the repeated transcript on every call. The MP3 variant encodes that WAV with lame
 * beside it, and both reuse existing files.
 */
#include "LongRecordingFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/sentences/TranscriptSentences.h"

namespace {

const double kFixtureSeconds = 38.4;

} // namespace

std::string LongRecording(int minutes, std::vector<std::string>& transcript) {
    const std::string base = std::filesystem::temp_directory_path().string() + "/sorvanta_long_" +
                             std::to_string(minutes);
    const std::string path = base + ".wav";
    // Rounds up to whole copies, e.g. 10 minutes: 600 / 38.4 = 15.6, truncated to 15, plus 1 gives
    // 16; sox's "repeat 15" plays the file 16 times.
    const int copies = int(minutes * 60 / kFixtureSeconds) + 1;
    if (!std::filesystem::exists(path)) {
        const std::string command = "sox '" SORVANTA_LONG_FIXTURES "/long.wav' -r 44100 '" + path +
                                    "' repeat " + std::to_string(copies - 1);
        if (std::system(command.c_str()) != 0)
            return std::string();
    }
    std::vector<std::string> once;
    bool fromShiftJis = false;
    ReadTranscriptFile(SORVANTA_LONG_FIXTURES "/long.txt", once, fromShiftJis);
    transcript.clear();
    std::ofstream text(base + ".txt", std::ios::trunc);
    for (int i = 0; i < copies; ++i)
        for (const std::string& sentence : once) {
            transcript.push_back(sentence);
            text << sentence << "\n";
        }
    return path;
}

std::string LongMp3Recording(int minutes, std::vector<std::string>& transcript) {
    const std::string wav = LongRecording(minutes, transcript);
    if (wav.empty())
        return std::string();
    // Swaps the ".wav" suffix for ".mp3".
    const std::string mp3 = wav.substr(0, wav.size() - 4) + ".mp3";
    if (!std::filesystem::exists(mp3) &&
        std::system(("lame --quiet -b 64 '" + wav + "' '" + mp3 + "'").c_str()) != 0) {
        // Removes a partial MP3 so the next run does not take it as made.
        std::filesystem::remove(mp3);
        return std::string();
    }
    return mp3;
}
