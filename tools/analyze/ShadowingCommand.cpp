// The shadowing command of the batch tool: the window's coach with a queue for its hand-back
// and a view that keeps the result.
#include "ShadowingCommand.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "ScriptAlignment.h"
#include "TextFile.h"
#include "core/analysis/CWorkMemory.h"
#include "core/analysis/RecordingLoader.h"
#include "core/shadowing/ShadowTakes.h"
#include "core/shadowing/ShadowWordFeedback.h"
#include "core/wave/CWavPara.h"
#include "core/words/WordsTsv.h"
#include "session/HandBackQueue.h"
#include "session/ShadowCoach.h"

// The brackets mark --script as optional; OUTDIR is the one argument that is not a flag.
const char* const kShadowingUsage =
    "sorvanta-analyze --model MODEL.wav --take TAKE.wav [--script FILE] OUTDIR";

namespace {

struct ShadowingArguments {
    std::string model;
    std::string take;
    std::string script; // the file, or empty
    std::string dir;
};

bool parseShadowingArguments(int argc, char** argv, ShadowingArguments& args) {
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A repeated flag keeps its last value. A flag with nothing after it falls into rest as a
        // plain argument.
        if (arg == "--model" && i + 1 < argc) {
            args.model = argv[++i];
        } else if (arg == "--take" && i + 1 < argc) {
            args.take = argv[++i];
        } else if (arg == "--script" && i + 1 < argc) {
            args.script = argv[++i];
        } else {
            rest.push_back(arg);
        }
    }
    // Exactly one argument besides the flags, which becomes the output directory. --model and
    // --take are required.
    if (rest.size() != 1 || args.model.empty() || args.take.empty())
        return false;
    args.dir = rest[0];
    return true;
}

// The coach's lines go to standard error; the words are the model's, named by their text.
class ToolView : public ShadowView {
public:
    // Keeps references, so words and model must outlive the view; in RunShadowingCommand both are
    // locals declared before it.
    ToolView(const RecordingWords& words, const ShadowModel& model)
        : m_words(words), m_model(model) {}
    void Log(const std::string& utf8) override { std::fprintf(stderr, "%s\n", utf8.c_str()); }
    std::vector<std::string> WordLines(const ShadowComparison& comparison) override {
        // Without aligned words there are no word lines. Otherwise the spans are placed on the
        // model's frames through its first frame, interval and frame length.
        if (m_words.alignment.status != kWordsAligned)
            return {};
        return ShadowWordLines(comparison, m_words.alignment.spans, m_model.firstFrame,
                               m_model.interval, m_model.frameLength,
                               WordFeedbackNames(m_words.words, false));
    }
    // m_done is the flag the queue's RunUntil predicate waits for; the result is copied before the
    // flag is set.
    void ShowResult(const ShadowResult& result) override {
        m_result = result;
        m_done = true;
    }
    bool Done() const { return m_done; }
    const ShadowResult& Result() const { return m_result; }

private:
    const RecordingWords& m_words;
    const ShadowModel& m_model;
    ShadowResult m_result;
    bool m_done = false;
};

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
std::string jsonString(const std::string& text) {
    std::string json = "\"";
    for (const char ch : text) {
        const unsigned char byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            json += '\\';
            json += ch;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        } else {
            json += ch;
        }
    }
    return json + "\"";
}

std::string jsonArray(const std::vector<std::string>& lines) {
    std::string json = "[";
    for (size_t i = 0; i < lines.size(); ++i)
        json += (i ? ", " : "") + jsonString(lines[i]);
    return json + "]";
}

std::string shadowingJson(const ShadowResult& result) {
    std::string json = "{\"status\": " + jsonString(ShadowOutcomeName(result.outcome));
    // Scores are written only when the result is scored. std::to_string gives six decimals.
    if (result.Scored()) {
        const ShadowScores& scores = result.comparison.scores;
        json += ", \"overall\": " + std::to_string(scores.overall) +
                ", \"intonation\": " + std::to_string(scores.intonation) +
                ", \"rhythm\": " + std::to_string(scores.rhythm) +
                ", \"intensity\": " + std::to_string(scores.strength);
    }
    // Always ends with "advice" and "words" arrays, which may be empty, plus a newline.
    return json + ", \"advice\": " + jsonArray(result.advice) +
           ", \"words\": " + jsonArray(result.words) + "}\n";
}

// The model as the window has it once its run is done: loaded with the load defaults, the
// tracks of its analysed span, the whole of it the play range.
bool loadModel(const std::string& path, CWavPara& wave, CWorkMemory& work) {
    // The loader's messages are printed whether or not the load succeeded.
    const RecordingLoad load = LoadRecordingFile(path.c_str(), wave, work);
    for (const std::string& line : load.messages)
        std::fprintf(stderr, "%s\n", line.c_str());
    return load.ok();
}

} // namespace

// Either flag alone marks the command; the remaining arguments are checked only by
// RunShadowingCommand.
bool IsShadowingCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--model" || arg == "--take")
            return true;
    }
    return false;
}

int RunShadowingCommand(int argc, char** argv) {
    ShadowingArguments args;
    if (!parseShadowingArguments(argc, argv, args)) {
        std::fprintf(stderr, "usage: %s\n", kShadowingUsage);
        return 1;
    }
    std::string script;
    if (!args.script.empty() && !ReadScriptLine(args.script, script)) {
        std::fprintf(stderr, "cannot read the script %s as UTF-8 text\n", args.script.c_str());
        return 1;
    }
    CWavPara wave;
    CWorkMemory work;
    // Model failures, take failures and a rate mismatch all return 2, before any alignment or
    // comparison.
    if (!loadModel(args.model, wave, work))
        return 2;
    std::vector<int16_t> take;
    int takeRate = 0;
    if (!ReadTakeFile(args.take, take, takeRate) || take.empty()) {
        std::fprintf(stderr, "cannot read the take %s: a mono 16-bit PCM WAV file is needed\n",
                     args.take.c_str());
        return 2;
    }
    // Both recordings must share one sample rate, or no comparison is attempted.
    if (takeRate != wave.m_sampleFreq) {
        std::fprintf(stderr, "the take %s is at %d Hz, the model at %d Hz\n", args.take.c_str(),
                     takeRate, wave.m_sampleFreq);
        return 2;
    }
    RecordingWords words;
    if (!args.script.empty())
        words = AlignScript(script, wave);
    // The model covers the whole analysed run, from 0 to m_excutionSize.
    const ShadowModel model = ShadowModelOfRun(work, wave.m_sampleFreq, 0, work.m_excutionSize);

    HandBackQueue queue;
    ToolView view(words, model);
    ShadowCoach coach(view, queue.Poster());
    coach.SetModel(model);
    // The take is moved into the coach, and takeRate is still passed separately. On failure the
    // status is 5 and earlier output files are not yet removed.
    if (!coach.AnalyseTake(std::move(take), takeRate, "", "") ||
        !queue.RunUntil([&] { return view.Done(); }))
        return 5;
    const ShadowResult& result = view.Result();

    // Errors from creating the directory or removing old files are held in error and ignored. A
    // directory that cannot be made shows up later as a write failure with status 3.
    std::error_code error;
    std::filesystem::create_directories(args.dir, error);
    const std::string json = args.dir + "/shadowing.json";
    const std::string tsv = args.dir + "/words.tsv";
    std::filesystem::remove(json, error); // none from an earlier run
    std::filesystem::remove(tsv, error);
    // Old results are already gone, so a take that was not compared leaves no stale files behind.
    if (result.outcome == kTakeNotCompared)
        return 5;
    const bool aligned = words.alignment.status == kWordsAligned;
    // The TSV is written only when the words were aligned, and only after the JSON was written.
    const bool written =
        WriteTextFile(json, shadowingJson(result)) &&
        (!aligned ||
         WriteTextFile(tsv, WordsTsv(words.written, words.alignment.spans, wave.m_sampleFreq)));
    if (!written) {
        std::fprintf(stderr, "cannot write the results into %s\n", args.dir.c_str());
        return 3;
    }
    // The alignment line is printed only when a script was given. Status 4 comes after
    // shadowing.json is written, but without words.tsv.
    if (!args.script.empty()) {
        std::fprintf(
            stderr, "%s\n",
            WordAlignMessage(words.alignment.status, int(words.alignment.spans.size())).c_str());
        if (!aligned)
            return 4;
    }
    // A run without a script, or with aligned words, ends here.
    return 0;
}
