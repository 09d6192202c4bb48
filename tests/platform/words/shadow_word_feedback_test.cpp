// The words a shadowing attempt departed from, on the shadowing test set (make_shadow_set.sh)
// with the real aligner: each model's words are found in its recording, then the attempts are
// compared as the program compares them. The bent ending (the last word said 80 % higher and
// level) must name the last word as too high; an attempt in another voice with the model's
// intonation must not.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/phrase/Dictation.h"
#include "core/shadowing/ShadowComparison.h"
#include "core/shadowing/ShadowSession.h"
#include "core/shadowing/ShadowWordFeedback.h"
#include "core/wave/CWavPara.h"
#include "core/words/ScriptWords.h"
#include "core/words/WordStrip.h"
#include "platform/words/WordAligner.h"

namespace {

// Checks word-level feedback for shadowing attempts on ten model sentences, s0 to s9. modelWords
// analyses each model recording, aligns its script and maps the word spans onto the frames of the
// model's pitch track. feedbackOf compares an attempt's track with the model's, finds the word
// departures and prints the feedback lines. The test counts how often the bent attempt names the
// last script word as too high, and how often the three other variants do.
const int kSentences = 10;
// This is 30 s at 22050 samples per second, 661500 samples, the cap passed to
// AnalyseRecordingFile.
const int kMaxSamples = 30 * 22050;

// For example, setFile(3, "bent", ".wav") gives SORVANTA_SHADOW_SET + "/s3_bent.wav".
std::string setFile(int sentence, const std::string& variant, const char* extension) {
    return std::string(SORVANTA_SHADOW_SET) + "/s" + std::to_string(sentence) + "_" + variant +
           extension;
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    // Trailing CR and LF characters are removed, so the script ends at its last character whatever
    // line ending the file has.
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    return s;
}

struct ModelWords {
    LearnerAnalysis track;
    std::vector<WordOnCurve> words;
    std::vector<std::string> names;
};

ModelWords modelWords(int sentence) {
    ModelWords model;
    const std::string wav = setFile(sentence, "model", ".wav");
    model.track = AnalyseRecordingFile(wav, kMaxSamples);
    CWavPara wave;
    // Both the analysis and the raw read must succeed. Otherwise the model is returned with no
    // words, and the test's ASSERT_FALSE(model.words.empty()) stops the test.
    if (!model.track.ok || wave.read(wav.c_str()) != CWavPara::kOk) {
        ADD_FAILURE() << "cannot read " << wav;
        return model;
    }
    const std::vector<ScriptWord> script =
        ScriptWordsOf(readText(setFile(sentence, "model", ".txt")));
    // The aligner receives the raw samples at the file's own rate, not the analysed track.
    const WordAlignment alignment = AlignWords(script, wave.m_window, size_t(wave.m_windowLength),
                                               wave.m_sampleFreq, DefaultSpeechModel());
    if (alignment.status != kWordsAligned) {
        ADD_FAILURE() << wav << ": not aligned";
        return model;
    }
    // WordMarksOnCurve converts the spans from samples to indices of the model track's frames,
    // using its interval and frame length, with 0 as the starting offset.
    for (const WordMark& mark : WordMarksOnCurve(alignment.spans, 0, model.track.track.frames(),
                                                 model.track.interval, model.track.frameLength))
        model.words.push_back({mark.word, mark.index, mark.last});
    // The names are in script order, so the last script word's index is names.size() - 1, which is
    // the value the test looks for.
    for (const ScriptWord& word : script)
        model.names.push_back(NormaliseWord(word.written));
    return model;
}

WordFeedback feedbackOf(const ModelWords& model, int sentence, const std::string& variant) {
    const LearnerAnalysis learner =
        AnalyseRecordingFile(setFile(sentence, variant, ".wav"), kMaxSamples);
    EXPECT_TRUE(learner.ok) << variant;
    // Both tracks are compared in the model's frame duration.
    const ShadowComparison c =
        CompareShadowing(model.track.track, learner.track, model.track.frameSeconds);
    const WordFeedback feedback = FindWordDepartures(c, model.words);
    for (const std::string& line : WordFeedbackLines(feedback, model.names))
        std::printf("s%d %s: %s\n", sentence, variant.c_str(), line.c_str());
    return feedback;
}

// Returns true when any departure for that word has a positive direction; the test counts this as
// naming the word too high.
bool namesHigher(const std::vector<WordDeparture>& departures, int word) {
    for (const WordDeparture& d : departures)
        if (d.word == word && d.direction > 0)
            return true;
    return false;
}

TEST(ShadowWordFeedbackOnSpeech, TheBentEndingNamesTheLastWordAndAnotherVoiceDoesNot) {
    ASSERT_TRUE(DefaultSpeechModel().Present());
    int bentNamed = 0;
    int rightNamed = 0;
    for (int k = 0; k < kSentences; ++k) {
        const ModelWords model = modelWords(k);
        ASSERT_FALSE(model.words.empty()) << "s" << k;
        const int last = int(model.names.size()) - 1;
        // The bool returned is added as 0 or 1.
        bentNamed += namesHigher(feedbackOf(model, k, "bent").pitch, last);
        for (const char* right : {"m3", "f3", "slow"})
            rightNamed += namesHigher(feedbackOf(model, k, right).pitch, last);
    }
    std::printf("bent ending named: %d / %d; model's intonation named: %d / %d\n", bentNamed,
                kSentences, rightNamed, 3 * kSentences);
    // The bent ending must be named in at least 9 of the 10 sentences, and the other variants in
    // at most 3 of their 30 attempts.
    EXPECT_GE(bentNamed, 9);
    EXPECT_LE(rightNamed, 3);
}

} // namespace
