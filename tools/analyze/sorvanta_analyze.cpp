// sorvanta-analyze [--reference] IN.wav OUTDIR: the analysis of a completed run on one
// recording, without a window, through the same code as the program (load defaults, every
// frame of a run, the level maps, the tracks). Writes report.txt, win_db.npy, wide_db.npy,
// slice_db.npy, tracks.csv and params.json into OUTDIR (created when missing).
// --reference: the slice, the frames and the level maps by the plain formulation instead
// (WidebandReference), the yardstick of the program's speed and precision.
// Exit status: 0 done; 1 wrong arguments; 2 the recording was refused; 3 an output failed.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "LargePages.h"
#include "NpyFile.h"
#include "core/analysis/CWorkMemory.h"
#include "core/analysis/FrameAnalysis.h"
#include "core/analysis/ParameterReport.h"
#include "core/analysis/RecordingLoader.h"
#include "core/analysis/RunResult.h"
#include "core/analysis/Tracks.h"
#include "core/analysis/WidebandReference.h"
#include "core/wave/CWavPara.h"

namespace {

bool writeText(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
}

std::string tracksCsv(const CWorkMemory& work) {
    std::string csv = "frame,pitch_hz,pitch_level,power,harmonic\n";
    char line[160];
    for (int i = 0; i < work.m_repeatTimes; ++i) {
        std::snprintf(line, sizeof line, "%d,%.17g,%.17g,%.17g,%.17g\n", i, work.m_pitchTrack[i],
                      work.m_pitchLevelTrack[i], work.m_powerTrack[i], work.m_harmonicTrack[i]);
        csv += line;
    }
    return csv;
}

std::string paramsJson(const CWavPara& wave, const CWorkMemory& work) {
    char json[512];
    std::snprintf(json, sizeof json,
                  "{\"SampleFreq\": %d, \"N\": %d, \"I\": %d, \"d\": %d, \"e\": %d, \"h\": %d, "
                  "\"fLow\": %d, \"fHigh\": %d, \"dbMin\": %.17g, \"dbMax\": %.17g}\n",
                  wave.m_sampleFreq, work.m_ssftSize, work.m_interval, work.m_repeatTimes,
                  work.m_excutionSize, work.m_ssftSize / 2, wave.m_freqLow, wave.m_freqHigh,
                  wave.m_dbMin, wave.m_dbMax);
    return json;
}

// Reads and prepares the recording as loading does; prints the program's messages.
bool loadRecording(const char* path, CWavPara& wave, CWorkMemory& work) {
    RecordingLoad load = LoadRecordingFile(path, wave, work);
    for (const std::string& line : load.messages) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    return load.ok();
}

// A completed run: the program's path, or the plain formulation for --reference.
void runAnalysis(CWavPara& wave, CWorkMemory& work, bool reference) {
    if (reference) {
        ReferenceAnalyzeAllFrames(work, wave.m_noiseParameter);
        ReferenceFinishMaps(work);
        computeTracks(work, wave.m_sampleFreq);
    } else {
        AnalyzeAllFrames(work, wave.m_noiseParameter);
        FinishRun(work, wave.m_sampleFreq);
    }
}

} // namespace

int main(int argc, char** argv) {
    bool reference = argc > 1 && std::string(argv[1]) == "--reference";
    if (argc != (reference ? 4 : 3)) {
        std::fprintf(stderr, "usage: sorvanta-analyze [--reference] IN.wav OUTDIR\n");
        return 1;
    }
    const char* input = argv[argc - 2];
    std::string dir = argv[argc - 1];
    CWavPara wave;
    // Nothing here reads a power map after its levels: the program's path makes them in
    // place; the plain formulation keeps the layout it is defined with.
    CWorkMemory work(!reference);
    if (!loadRecording(input, wave, work)) {
        return 2;
    }
    if (reference) {
        ReferenceAnalyzeSlice(work, 0, wave.m_noiseParameter); // in place of the load's slice
    } else {
        AdviseLargePages(work);
    }
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    int half = work.m_ssftSize / 2;
    // The slice is written before the run: it is the one the load computed.
    bool ok = writeText(dir + "/report.txt", FormatParameterReport(wave, work)) &&
              WriteNpy(dir + "/slice_db.npy", work.m_wideSliceDb, 0, half);

    runAnalysis(wave, work, reference);
    ok = ok && WriteNpy(dir + "/win_db.npy", work.m_winDbMap, work.m_repeatTimes, half) &&
         WriteNpy(dir + "/wide_db.npy", work.m_wideDbMap, work.m_repeatTimes, half) &&
         writeText(dir + "/tracks.csv", tracksCsv(work)) &&
         writeText(dir + "/params.json", paramsJson(wave, work));
    if (!ok) {
        std::fprintf(stderr, "cannot write the results into %s\n", dir.c_str());
        return 3;
    }
    return 0;
}
