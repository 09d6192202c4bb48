// The words of a 10 s phrase found in its recording: 44,100 Hz speech of 40 words made by
// espeak-ng at build time, aligned from the start each time as the program does after an
// analysis: the dictionary look-up, the 16 kHz copy, loading the acoustic model and the
// search. The CPU column is the figure to hold against 1 s; `attempt` says which search
// found the words (1: the first).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/wave/CWavPara.h"
#include "core/words/ScriptWords.h"
#include "platform/words/WordAligner.h"

namespace {

const char* const kScript =
    "Thank you for coming to the meeting this morning. I know it's early, but we have a lot to "
    "talk about before the 15th of June, so let's get started and see how far we can get today.";

struct Phrase {
    std::vector<std::int16_t> samples;
    int rate = 0;
};

const Phrase& phrase() {
    static const Phrase* loaded = [] {
        CWavPara wave;
        if (wave.read(SORVANTA_BENCH_PHRASE) != CWavPara::kOk) {
            std::fprintf(stderr, "cannot read %s\n", SORVANTA_BENCH_PHRASE);
            std::abort();
        }
        auto* p = new Phrase;
        p->samples.assign(wave.m_window, wave.m_window + wave.m_windowLength);
        p->rate = wave.m_sampleFreq;
        return p;
    }();
    return *loaded;
}

void alignPhrase(benchmark::State& state) {
    const Phrase& p = phrase();
    const SpeechModel model = DefaultSpeechModel();
    WordAlignment alignment;
    for (auto _ : state) {
        alignment =
            AlignWords(ScriptWordsOf(kScript), p.samples.data(), p.samples.size(), p.rate, model);
        benchmark::DoNotOptimize(alignment.spans.data());
    }
    if (alignment.status != kWordsAligned)
        state.SkipWithError("the phrase was not aligned");
    state.counters["seconds_of_sound"] = double(p.samples.size()) / p.rate;
    state.counters["words"] = static_cast<double>(alignment.spans.size());
    state.counters["aligned"] = alignment.alignedCount();
    state.counters["attempt"] = alignment.attempt;
}
BENCHMARK(alignPhrase)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

BENCHMARK_MAIN();
