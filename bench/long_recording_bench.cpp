// A long recording up to its first sentence: the reader's one pass over the whole file (its
// peak scan making the overview), the transcript laid over its pauses, and the first
// sentence's segment loaded and ready for the run. Recordings of 20 and 60 minutes at 44,100 Hz are
// made from the sentence tests' long recording (repeated) by sox when the benchmark starts; the
// overview's size and the process's peak resident memory are reported as counters.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>

#include "LongRecordingFixture.h"
#include "core/analysis/CWorkMemory.h"
#include "core/analysis/LoadDefaults.h"
#include "core/analysis/RecordingLoader.h"
#include "core/sentences/OverviewScan.h"
#include "core/sentences/PauseSentences.h"
#include "core/sentences/SentenceSegment.h"
#include "core/sentences/TranscriptSentences.h"
#include "core/wave/CWavPara.h"
#include "platform/words/SentenceAligner.h"

namespace {

double peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void firstSentenceReady(benchmark::State& state) {
    std::vector<std::string> transcript;
    const std::string path = LongRecording(int(state.range(0)), transcript);
    if (path.empty()) {
        state.SkipWithError("sox could not make the recording");
        return;
    }
    size_t sentences = 0;
    size_t overviewBytes = 0;
    for (auto _ : state) {
        // The window's path: the reader's one pass makes the overview too.
        CWavPara wave;
        CWorkMemory work;
        OverviewScan scan(wave);
        RecordingLoad load = ReadRecordingFile(path.c_str(), wave, nullptr, scan.Listener());
        ApplyRecordingDefaults(wave, work, load);
        const RecordingOverview overview = scan.Take();
        if (!load.ok()) {
            state.SkipWithError("the recording did not load");
            return;
        }
        SentenceList list;
        if (SpreadTranscript(transcript, overview, list) != kSpreadDone) {
            state.SkipWithError("the transcript did not fit");
            return;
        }
        const SampleSpan span = SentenceSegment(list[0], wave.m_sampleFreq, wave.m_fileSamples);
        wave.m_maxLength = int(SentenceSegmentLimit(wave.m_sampleFreq));
        wave.setSegment(int(span.offset), int(span.length));
        benchmark::DoNotOptimize(ApplySegmentDefaults(wave, work));
        sentences = list.size();
        overviewBytes = overview.minima.size() * 4 + overview.levels.size() * 4;
    }
    state.counters["sentences"] = double(sentences);
    state.counters["overview_MB"] = overviewBytes / 1e6;
    state.counters["peak_rss_MB"] = peakResidentMb();
}

// The whole transcript aligned to the whole recording, as the window's worker does it;
// realtime_x is how many times faster than the recording's length.
void alignWholeTranscript(benchmark::State& state) {
    std::vector<std::string> transcript;
    const std::string path = LongRecording(int(state.range(0)), transcript);
    CWavPara wave;
    OverviewScan scan(wave);
    if (path.empty() || wave.read(path.c_str(), nullptr, scan.Listener()) != CWavPara::kOk) {
        state.SkipWithError("no recording");
        return;
    }
    const RecordingOverview overview = scan.Take();
    SentenceList estimate;
    if (SpreadTranscript(transcript, overview, estimate) != kSpreadDone) {
        state.SkipWithError("the transcript did not fit");
        return;
    }
    int timed = 0;
    for (auto _ : state) {
        const SentenceAlignment found =
            AlignSentences(estimate, path, overview, DefaultSpeechModel(), {}, nullptr);
        timed = found.timedSentences;
    }
    state.counters["timed_sentences"] = timed;
    state.counters["realtime_x"] =
        benchmark::Counter(overview.Seconds() * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_rss_MB"] = peakResidentMb();
}

} // namespace

BENCHMARK(alignWholeTranscript)->Arg(20)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(firstSentenceReady)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
