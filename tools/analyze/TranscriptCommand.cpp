/*
 * Runs the transcript command by cutting the recording into sentences, waiting for the aligner,
 * then writing one TSV row per sentence. SentenceSourcesOf picks the sentence sources from FILE,
 * and ReadSentenceRecording loads the recording with them. A SentenceTrack does the cutting,
 * reporting through a view that only prints log lines. The track is handed the queue's poster, and
 * RunUntil drives that queue until the aligner is no longer busy. Only then are each sentence's
 * number, times, timing kind and text written atomically.
 */
#include "TranscriptCommand.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/AtomicFile.h"
#include "session/HandBackQueue.h"
#include "session/SentenceTrack.h"

namespace {

// The track's view without a window: its lines on standard error, nothing else shown.
class ConsoleSentenceView : public SentenceView {
public:
    void ShowProgress(const std::string&) override {}
    void ShowOverview(const RecordingOverview*) override {}
    void MarkSentence(double, double) override {}
    void Log(const std::string& utf8) override { std::fprintf(stderr, "%s\n", utf8.c_str()); }
};

// Tabs and line ends would break the one-row, tab-separated layout, so each becomes a blank.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return text;
}

std::string sentenceTimesTsv(const SentenceTrack& track) {
    std::string tsv;
    char times[64];
    for (int i = 0; i < track.Count(); ++i) {
        // The leading and trailing tabs place the times between the number and the timing name;
        // for example, 1.5 and 2.25 give "\t1.500\t2.250\t".
        std::snprintf(times, sizeof times, "\t%.3f\t%.3f\t", track.At(i).start, track.At(i).end);
        tsv += std::to_string(SentenceTrack::Number(i)) + times +
               SentenceTimingName(track.Timing(i)) + "\t" + oneLine(track.At(i).text) + "\n";
    }
    return tsv;
}

std::string stem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

} // namespace

int RunTranscriptCommand(const std::string& file, const std::string& input,
                         const std::string& dir) {
    SentenceInputs inputs;
    if (!SentenceSourcesOf(file, inputs.sources)) {
        std::fprintf(stderr, "%s is not a .txt, .srt or .vtt file\n", file.c_str());
        return 1;
    }
    RecordingOverview overview;
    const RecordingLoad load = ReadSentenceRecording(input, inputs, overview);
    for (const std::string& line : load.messages)
        std::fprintf(stderr, "%s\n", line.c_str());
    if (load.refused())
        return 2;
    // For example, "talks/day1.wav" gives the name "day1".
    inputs.name = stem(input);
    inputs.openedPath = input;
    // No data folder: the tool neither reads the learner's history nor adds to it.
    ConsoleSentenceView view;
    HandBackQueue queue;
    SentenceTrack track(view, queue.Poster());
    if (!track.Cut(std::move(inputs), std::move(overview))) {
        std::fprintf(stderr, "%s is not cut into sentences\n", input.c_str());
        return 4;
    }
    // A false return is reported as a stalled aligner with exit 4, and nothing is written.
    if (!queue.RunUntil([&] { return !track.AlignmentBusy(); })) {
        std::fprintf(stderr, "the sentence aligner stalled\n");
        return 4;
    }
    std::error_code error;
    // A failure here is ignored; a folder that cannot be made shows up as the write's failure,
    // exit 3.
    std::filesystem::create_directories(dir, error);
    if (!WriteFileAtomically(dir + "/sentence_times.tsv", sentenceTimesTsv(track))) {
        std::fprintf(stderr, "cannot write the results into %s\n", dir.c_str());
        return 3;
    }
    return 0;
}
