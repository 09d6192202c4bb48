// The word aligner on speech made by espeak-ng at build time, against the synthesizer's own
// word times: every word a span, in order, inside the recording, and most word starts within
// 50 ms of the truth, across voices, rates, sample rates, a long pause, noise and a cut end;
// and one clear status for everything that cannot be aligned.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/text/TabSeparated.h"
#include "core/text/TextLines.h"
#include "core/wave/CWavPara.h"
#include "core/words/ScriptWords.h"
#include "platform/words/PhonemeGuess.h"
#include "platform/words/WordAligner.h"

namespace {

// Aligns speech recordings listed in the cases file and compares the spans with the synthesizer's
// word starts, allowing a 50 ms tolerance. speechCases reads the list of cases, load reads each
// WAV through CWavPara, truthOf reads the per-word starts, and align wraps AlignWords with the
// default model. accuracyOf and describe measure the aligned spans against the truth. Further
// tests check where the last word ends, that results agree across sample rates, that noisy and cut
// recordings still align, that each failure has its own status, that cancellation works, and that
// GuessPhones gives the same phones from several threads.
const double kTolerance = 0.050; // seconds

// When the file cannot be opened, nothing is copied and the result is empty.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Recording {
    std::vector<std::int16_t> samples;
    int rate = 0;
};

// On a read failure this returns rate 0 and no samples after recording the failure. The test using
// it then fails on later checks instead of crashing in the reader.
Recording load(const std::string& name) {
    CWavPara wave;
    Recording r;
    const std::string path = std::string(SORVANTA_WORD_SPEECH) + "/" + name + ".wav";
    if (wave.read(path.c_str()) != CWavPara::kOk) {
        ADD_FAILURE() << "cannot read " << path;
        return r;
    }
    r.samples.assign(wave.m_window, wave.m_window + wave.m_windowLength);
    r.rate = wave.m_sampleFreq;
    return r;
}

struct SpeechCase {
    std::string name;
    std::string script; // the spoken text without the pause mark
};

// Only lines with exactly four tab-separated fields count. The first field is the case name and
// the fourth is the spoken text.
std::vector<SpeechCase> speechCases() {
    std::vector<SpeechCase> cases;
    for (const std::string& line : SplitLines(readFile(SORVANTA_WORD_SPEECH_CASES))) {
        const std::vector<std::string> fields = SplitTabs(line);
        if (fields.size() != 4)
            continue;
        std::string script = fields[3];
        // Only the first " | " is replaced with one blank, so the script has the same words as the
        // truth, which skips the pause mark. For example, "a | b" becomes "a b".
        const size_t mark = script.find(" | ");
        if (mark != std::string::npos)
            script.replace(mark, 3, " ");
        cases.push_back({fields[0], script});
    }
    return cases;
}

// Each call reads the cases file again; an unknown name yields an empty script and a test failure.
std::string scriptOf(const std::string& name) {
    for (const SpeechCase& c : speechCases()) {
        if (c.name == name)
            return c.script;
    }
    ADD_FAILURE() << "no case " << name;
    return "";
}

// Start in seconds per script word; -1 where the synthesizer reported none.
std::vector<double> truthOf(const std::string& name) {
    std::vector<double> starts;
    const std::string text = readFile(std::string(SORVANTA_WORD_SPEECH) + "/" + name + ".truth");
    for (const std::string& line : SplitLines(text))
        starts.push_back(std::stod(SplitTabs(line).at(1)));
    return starts;
}

WordAlignment align(const std::string& script, const Recording& r,
                    const SpeechModel& model = DefaultSpeechModel()) {
    return AlignWords(ScriptWordsOf(script), r.samples.data(), r.samples.size(), r.rate, model);
}

// Every word has a span inside the recording, in script order.
void expectWholeSpans(const WordAlignment& a, size_t words, const Recording& r) {
    ASSERT_EQ(a.spans.size(), words);
    for (size_t i = 0; i < a.spans.size(); ++i) {
        SCOPED_TRACE(i);
        // last is inclusive, so first == last is a one-sample span.
        EXPECT_LE(a.spans[i].first, a.spans[i].last);
        EXPECT_GE(a.spans[i].first, 0);
        EXPECT_LT(a.spans[i].last, static_cast<int>(r.samples.size()));
        if (i > 0) {
            // Only the starts must be non-decreasing; neighbouring spans may touch or overlap.
            EXPECT_GE(a.spans[i].first, a.spans[i - 1].first);
        }
    }
}

struct Accuracy {
    int words = 0;
    int close = 0; // aligned and starting within kTolerance of the truth
    // With no words the share is 0, so a case with no usable truth fails the 0.8 bar instead of
    // dividing by zero.
    double share() const { return words == 0 ? 0.0 : double(close) / words; }
};

Accuracy accuracyOf(const WordAlignment& a, const std::vector<double>& truth, int rate) {
    Accuracy acc;
    // The loop is bounded by both sizes, so a short alignment is not read past its end.
    for (size_t i = 0; i < truth.size() && i < a.spans.size(); ++i) {
        // Words the synthesizer gave no time for count neither as words nor as close.
        if (truth[i] < 0)
            continue;
        ++acc.words;
        // A sample index becomes seconds; for example, 22050 at 44100 Hz is 0.5 s.
        const double start = double(a.spans[i].first) / rate;
        // A span that is not aligned() never counts as close, even if its start happens to lie
        // near the truth.
        if (a.spans[i].aligned() && std::fabs(start - truth[i]) <= kTolerance)
            ++acc.close;
    }
    return acc;
}

// Each word's start against the truth, for a failure's message.
std::string describe(const WordAlignment& a, const std::vector<ScriptWord>& words,
                     const std::vector<double>& truth, int rate) {
    std::string text;
    char line[160];
    for (size_t i = 0; i < a.spans.size() && i < words.size() && i < truth.size(); ++i) {
        // last is inclusive, so last + 1 prints the moment just after the span's final sample.
        std::snprintf(line, sizeof line, "%-14s truth %6.3f  found %6.3f ... %6.3f %s\n",
                      words[i].written.c_str(), truth[i], double(a.spans[i].first) / rate,
                      double(a.spans[i].last + 1) / rate, a.spans[i].estimated ? "estimated" : "");
        text += line;
    }
    return text;
}

TEST(WordAligner, FindsEveryWordNearTheSynthesizersTimesInEveryVoiceAndRate) {
    Accuracy total;
    for (const SpeechCase& c : speechCases()) {
        SCOPED_TRACE(c.name);
        const Recording r = load(c.name);
        const WordAlignment a = align(c.script, r);
        // An unaligned case stops the whole test, since its spans cannot be compared.
        ASSERT_EQ(a.status, kWordsAligned);
        expectWholeSpans(a, ScriptWordsOf(c.script).size(), r);
        const Accuracy acc = accuracyOf(a, truthOf(c.name), r.rate);
        // Each case needs 80 % of its word starts close, and all cases together need 90 %.
        EXPECT_GE(acc.share(), 0.8)
            << acc.close << " of " << acc.words << "\n"
            << describe(a, ScriptWordsOf(c.script), truthOf(c.name), r.rate);
        total.words += acc.words;
        total.close += acc.close;
        std::printf("%-18s attempt %d: %d of %d word starts within 50 ms\n", c.name.c_str(),
                    a.attempt, acc.close, acc.words);
    }
    std::printf("all: %d of %d word starts within 50 ms (%.1f %%)\n", total.close, total.words,
                100.0 * total.share());
    EXPECT_GE(total.share(), 0.9);
}

// The end of the last 10 ms frame (in samples) whose level is within rangeDb of the
// loudest frame's.
int lastLoudSample(const Recording& r, double rangeDb) {
    // A frame is rate / 100 samples, for example 441 at 44100 Hz. A final partial frame is left
    // out.
    const size_t frame = size_t(r.rate / 100);
    std::vector<double> energies;
    for (size_t start = 0; start + frame <= r.samples.size(); start += frame) {
        double energy = 0.0;
        for (size_t i = start; i < start + frame; ++i)
            energy += double(r.samples[i]) * r.samples[i];
        energies.push_back(energy);
    }
    const double loudest = *std::max_element(energies.begin(), energies.end());
    // The scan runs backward from the last frame. Silent frames are skipped, which also avoids
    // log10(0). With rangeDb 30, a frame holding 1/1000 of the loudest energy is exactly -30 dB
    // and still counts. The frame's last sample, (f + 1) * frame - 1, is returned.
    for (size_t f = energies.size(); f-- > 0;)
        if (energies[f] > 0 && 10.0 * std::log10(energies[f] / loudest) >= -rangeDb)
            return int((f + 1) * frame) - 1;
    return -1;
}

// The last word's box ends where its sound ends, not at the recogniser's last frame: its
// vowel fades out after the frames that the recogniser gives the word.
TEST(WordAligner, TheLastWordEndsWhereItsSoundEnds) {
    for (const SpeechCase& c : speechCases()) {
        SCOPED_TRACE(c.name);
        const Recording r = load(c.name);
        const WordAlignment a = align(c.script, r);
        ASSERT_EQ(a.status, kWordsAligned);
        // Within a frame of the aligner's 16 kHz copy, whose frames fall elsewhere.
        EXPECT_GE(a.spans.back().last + r.rate * 12 / 1000, lastLoudSample(r, 30.0))
            << double(lastLoudSample(r, 30.0) - a.spans.back().last) / r.rate << " s cut";
    }
}

TEST(WordAligner, SpansAreInTheRecordingsOwnSamplesAtEveryRate) {
    // The reference is numbers_us at its own rate. The 16, 44.1 and 48 kHz copies must give the
    // same word times in seconds, within 20 ms.
    const std::string script = scriptOf("numbers_us");
    const Recording original = load("numbers_us");
    const WordAlignment reference = align(script, original);
    ASSERT_EQ(reference.status, kWordsAligned);
    for (const char* name : {"numbers_us_16k", "numbers_us_44k", "numbers_us_48k"}) {
        SCOPED_TRACE(name);
        const Recording r = load(name);
        const WordAlignment a = align(script, r);
        ASSERT_EQ(a.status, kWordsAligned);
        expectWholeSpans(a, reference.spans.size(), r);
        for (size_t i = 0; i < a.spans.size(); ++i) {
            EXPECT_NEAR(double(a.spans[i].first) / r.rate,
                        double(reference.spans[i].first) / original.rate, 0.02);
            EXPECT_NEAR(double(a.spans[i].last) / r.rate,
                        double(reference.spans[i].last) / original.rate, 0.02);
        }
    }
}

TEST(WordAligner, KeepsGoingThroughNoiseAndAnEndCutShort) {
    // Room noise under the speech: aligned, still close to the truth.
    const Recording noisy = load("names_noisy");
    // The noisy recording is aligned with names_us's script and judged against names_us's truth.
    const WordAlignment a = align(scriptOf("names_us"), noisy);
    ASSERT_EQ(a.status, kWordsAligned);
    EXPECT_GE(accuracyOf(a, truthOf("names_us"), noisy.rate).share(), 0.8);

    // The recording stops after "meet at seven thirty": the words said are found, the rest
    // is estimated inside the sound and marked so.
    const Recording cut = load("times_cut");
    // The cut recording uses the script and truth of times_f3. Only the first three words are
    // checked against the truth.
    const std::string script = scriptOf("times_f3");
    const WordAlignment b = align(script, cut);
    ASSERT_EQ(b.status, kWordsAligned);
    expectWholeSpans(b, ScriptWordsOf(script).size(), cut);
    const std::vector<double> truth = truthOf("times_f3");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(b.spans[i].aligned()) << i;
        EXPECT_NEAR(double(b.spans[i].first) / cut.rate, truth[i], kTolerance) << i;
    }
    // A word past the cut has no sound to align and must be marked as estimated.
    EXPECT_TRUE(b.spans.back().estimated);
}

TEST(WordAligner, GivesOneStatusForWhatCannotBeAligned) {
    const Recording speech = load("numbers_us");
    std::string longScript;
    // The script is 2000 copies of "word ", far more words than about four seconds of speech can
    // hold.
    for (int i = 0; i < 2000; ++i)
        longScript += "word ";
    Recording hour;
    hour.rate = 8000;
    // A silent 8 kHz recording one second longer than kMaxAlignSeconds.
    hour.samples.assign(static_cast<size_t>(kMaxAlignSeconds + 1) * hour.rate, 0);
    // A missing acoustic model and a missing dictionary must both give kWordsNoModel.
    const SpeechModel missing{"/nonexistent/en-us", "/nonexistent/cmudict-en-us.dict"};
    const SpeechModel noDictionary{DefaultSpeechModel().acousticModel, "/nonexistent/dict"};
    struct Case {
        const char* what;
        std::string script;
        Recording recording;
        SpeechModel model;
        int status;
    };
    const Case cases[] = {
        {"empty script", " \n ", speech, DefaultSpeechModel(), kWordsNoScript},
        {"marks only", "... -- ?! (*)", speech, DefaultSpeechModel(), kWordsNothingToSay},
        {"silence", "Hello there.", load("silence"), DefaultSpeechModel(), kWordsNoSpeech},
        {"steady noise", "Hello there.", load("noise"), DefaultSpeechModel(), kWordsNoSpeech},
        {"another phrase's script", scriptOf("times_us"), speech, DefaultSpeechModel(),
         kWordsMismatch},
        {"one word for a whole phrase", "Goodbye.", speech, DefaultSpeechModel(), kWordsMismatch},
        {"2000 words for 4 seconds", longScript, speech, DefaultSpeechModel(), kWordsMismatch},
        {"over the length limit", "Hello there.", hour, DefaultSpeechModel(), kWordsTooLong},
        {"no model", "Hello there.", speech, missing, kWordsNoModel},
        {"no dictionary", "Hello there.", speech, noDictionary, kWordsNoModel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WordAlignment a = align(c.script, c.recording, c.model);
        EXPECT_EQ(a.status, c.status);
        // Every failure status comes with no spans at all.
        EXPECT_TRUE(a.spans.empty());
    }
}

TEST(WordAligner, StopsWhenCancelled) {
    const Recording speech = load("numbers_us");
    // The flag is set before the call, so the aligner is already cancelled when it starts.
    const std::atomic<bool> cancel{true};
    const WordAlignment a =
        AlignWords(ScriptWordsOf(scriptOf("numbers_us")), speech.samples.data(),
                   speech.samples.size(), speech.rate, DefaultSpeechModel(), &cancel);
    EXPECT_EQ(a.status, kWordsCancelled);
}

TEST(PhonemeGuess, GivesTheModelsPhonesForNamesFromAnyThread) {
    // Every phone is enclosed in blanks, so find(" " + phone + " ") matches only whole phones;
    // "A", for example, does not match inside " AA ".
    const std::string modelPhones = " AA AE AH AO AW AY B CH D DH EH ER EY F G HH IH IY JH K L M "
                                    "N NG OW OY P R S SH T TH UH UW V W Y Z ZH ";
    std::vector<std::string> guesses(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < guesses.size(); ++t)
        threads.emplace_back([&guesses, t] { guesses[t] = GuessPhones("kowalczyk"); });
    for (std::thread& t : threads)
        t.join();
    for (const std::string& g : guesses)
        EXPECT_EQ(g, guesses[0]);
    // The guess must begin with the phone K followed by a blank, not with a longer phone that
    // starts with K.
    ASSERT_EQ(guesses[0].substr(0, 2), "K ");
    std::istringstream phones(guesses[0]);
    std::string phone;
    while (phones >> phone)
        EXPECT_NE(modelPhones.find(" " + phone + " "), std::string::npos) << phone;
    // An empty name must give an empty guess.
    EXPECT_EQ(GuessPhones(""), "");
}

} // namespace
