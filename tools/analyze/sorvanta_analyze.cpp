// sorvanta-analyze [--reference] [--script FILE] IN.wav OUTDIR: the analysis of a completed
// run on one recording, without a window, through the same code as the program (load
// defaults, every frame of a run, the level maps, the tracks). Writes report.txt, win_db.npy,
// wide_db.npy, slice_db.npy, tracks.csv and params.json into OUTDIR (created when missing).
// --reference: the slice, the frames and the level maps by the plain formulation instead
// (WidebandReference), the yardstick of the program's speed and precision.
// --script FILE: FILE's first line (UTF-8) is the recording's script; its words are aligned
// to the recording and written to words.tsv.
// --transcript FILE: the recording's sentences instead (TranscriptCommand.h).
// Exit status: 0 done; 1 wrong arguments or an unreadable script; 2 the recording was
// refused; 3 an output failed; 4 the words could not be placed (the message says why; the
// other files are written).
// sorvanta-analyze --model MODEL.wav --take TAKE.wav [--script FILE] OUTDIR: a shadowing take
// judged as the window judges it (ShadowingCommand.h).
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "LargePages.h"
#include "NpyFile.h"
#include "ScriptAlignment.h"
#include "ShadowingCommand.h"
#include "TextFile.h"
#include "TranscriptCommand.h"
#include "core/analysis/CWorkMemory.h"
#include "core/analysis/FrameAnalysis.h"
#include "core/analysis/ParameterReport.h"
#include "core/analysis/RecordingLoader.h"
#include "core/analysis/RunResult.h"
#include "core/analysis/Tracks.h"
#include "core/analysis/WidebandReference.h"
#include "core/wave/CWavPara.h"
#include "core/words/WordAlignment.h"
#include "core/words/WordsTsv.h"

namespace {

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

struct Arguments {
    bool reference = false;
    std::string script;     // the file, or empty
    std::string transcript; // the file, or empty
    std::string input;
    std::string dir;
};

bool parseArguments(int argc, char** argv, Arguments& args) {
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--reference") {
            args.reference = true;
        } else if (arg == "--script" && i + 1 < argc) {
            args.script = argv[++i];
        } else if (arg == "--transcript" && i + 1 < argc) {
            args.transcript = argv[++i];
        } else {
            rest.push_back(arg);
        }
    }
    if (rest.size() != 2)
        return false;
    args.input = rest[0];
    args.dir = rest[1];
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (IsShadowingCommand(argc, argv))
        return RunShadowingCommand(argc, argv);
    Arguments args;
    if (!parseArguments(argc, argv, args)) {
        std::fprintf(stderr,
                     "usage: sorvanta-analyze [--reference] [--script FILE] IN.wav OUTDIR\n"
                     "       sorvanta-analyze --transcript FILE IN.wav OUTDIR\n"
                     "       %s\n",
                     kShadowingUsage);
        return 1;
    }
    if (!args.transcript.empty())
        return RunTranscriptCommand(args.transcript, args.input, args.dir);
    const bool reference = args.reference;
    std::string script;
    if (!args.script.empty() && !ReadScriptLine(args.script, script)) {
        std::fprintf(stderr, "cannot read the script %s as UTF-8 text\n", args.script.c_str());
        return 1;
    }
    const char* input = args.input.c_str();
    const std::string& dir = args.dir;
    CWavPara wave;
    // Nothing here reads a power map after its levels: the program's path makes them in
    // place; the plain formulation keeps the layout it is defined with.
    CWorkMemory work(!reference);
    if (!loadRecording(input, wave, work)) {
        return 2;
    }
    // Before the run, while the read window still starts at the recording's beginning.
    RecordingWords words;
    if (!args.script.empty())
        words = AlignScript(script, wave);
    if (reference) {
        ReferenceAnalyzeSlice(work, 0, wave.m_noiseParameter); // in place of the load's slice
    } else {
        AdviseLargePages(work);
    }
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    int half = work.m_ssftSize / 2;
    // The slice is written before the run: it is the one the load computed.
    bool ok = WriteTextFile(dir + "/report.txt", FormatParameterReport(wave, work)) &&
              WriteNpy(dir + "/slice_db.npy", work.m_wideSliceDb, 0, half);

    runAnalysis(wave, work, reference);
    ok = ok && WriteNpy(dir + "/win_db.npy", work.m_winDbMap, work.m_repeatTimes, half) &&
         WriteNpy(dir + "/wide_db.npy", work.m_wideDbMap, work.m_repeatTimes, half) &&
         WriteTextFile(dir + "/tracks.csv", tracksCsv(work)) &&
         WriteTextFile(dir + "/params.json", paramsJson(wave, work));
    const bool aligned = words.alignment.status == kWordsAligned;
    if (aligned) {
        ok = ok && WriteTextFile(dir + "/words.tsv",
                                 WordsTsv(words.written, words.alignment.spans, wave.m_sampleFreq));
    } else {
        std::filesystem::remove(dir + "/words.tsv", error); // none from an earlier run
    }
    if (!ok) {
        std::fprintf(stderr, "cannot write the results into %s\n", dir.c_str());
        return 3;
    }
    if (!args.script.empty()) {
        std::fprintf(
            stderr, "%s\n",
            WordAlignMessage(words.alignment.status, static_cast<int>(words.alignment.spans.size()))
                .c_str());
        if (!aligned)
            return 4;
    }
    return 0;
}
