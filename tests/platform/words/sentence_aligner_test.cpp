// The sentences of a long recording found by the word aligner, on the recording the sentence
// tests make from espeak-ng sentences with known boundaries: from a transcript laid over the
// pauses, from subtitles whose times are a second late, with a passage of tone and noise the
// transcript does not have, and with a text that is not the recording's.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "LongFixture.h"
#include "core/sentences/PauseSentences.h"
#include "core/sentences/Sentence.h"
#include "core/sentences/SubtitleCues.h"
#include "core/words/WordAlignment.h"
#include "platform/words/SentenceAligner.h"

namespace {

// The aligner's 10 ms frames against the sox-trimmed edges of the synthesised speech. A weak
// last sound (the "th" of "month") ends about 0.18 s before the trim; within the segment's
// margin the sentence still plays whole.
constexpr double kBoundaryTolerance = 0.2;
static_assert(kBoundaryTolerance < kSentenceMarginSeconds, "the segment must hold the sentence");

SentenceList knownFrom(const std::string& tsv) {
    SentenceList known;
    std::ifstream in(LongFixture(tsv));
    Sentence s;
    while (in >> s.start >> s.end) {
        in.get();
        std::getline(in, s.text);
        known.push_back(s);
    }
    return known;
}

// The texts alone, no times: what the aligner must find by itself.
SentenceList untimed(const SentenceList& known) {
    SentenceList texts;
    for (const Sentence& s : known)
        texts.push_back(Sentence{0.0, 0.0, s.text});
    return texts;
}

void expectBoundaries(const SentenceAlignment& found, const SentenceList& known) {
    ASSERT_EQ(found.status, kWordsAligned);
    ASSERT_EQ(found.sentences.size(), known.size());
    EXPECT_EQ(found.timedSentences, int(known.size()));
    for (size_t i = 0; i < known.size(); ++i) {
        EXPECT_NEAR(found.sentences[i].start, known[i].start, kBoundaryTolerance) << i + 1;
        EXPECT_NEAR(found.sentences[i].end, known[i].end, kBoundaryTolerance) << i + 1;
        EXPECT_EQ(found.sentences[i].text, known[i].text);
    }
}

SentenceAlignment align(const SentenceList& sentences, const std::string& wav,
                        const std::atomic<bool>* cancel = nullptr) {
    const RecordingOverview overview = FixtureOverview(wav);
    return AlignSentences(sentences, LongFixture(wav), overview, DefaultSpeechModel(), {}, cancel);
}

class SentenceAligner : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(DefaultSpeechModel().Present()); }
};

TEST_F(SentenceAligner, TheTranscriptsEstimateIsReplacedByTheSentencesFound) {
    const SentenceList known = KnownSentences();
    std::vector<std::string> texts;
    for (const Sentence& s : known)
        texts.push_back(s.text);
    SentenceList estimate;
    ASSERT_EQ(SpreadTranscript(texts, FixtureOverview("long.wav"), estimate), kSpreadDone);
    const SentenceAlignment found = align(estimate, "long.wav");
    expectBoundaries(found, known);
    EXPECT_LT(found.skippedSeconds, 0.5);
}

TEST_F(SentenceAligner, APassageTheTranscriptDoesNotHaveIsSkipped) {
    const SentenceList known = knownFrom("long_music.tsv");
    const SentenceAlignment found = align(untimed(known), "long_music.wav");
    expectBoundaries(found, known);
    EXPECT_GE(found.skippedSeconds, 3.0) << "the tone and the noise";
}

TEST_F(SentenceAligner, SubtitlesASecondLateAreCorrected) {
    const SentenceList known = KnownSentences();
    std::string srt;
    for (size_t i = 0; i < known.size(); ++i) {
        char times[80];
        auto stamp = [](double t, char* out) {
            const int ms = int(t * 1000 + 0.5);
            std::sprintf(out, "00:%02d:%02d,%03d", ms / 60000, ms / 1000 % 60, ms % 1000);
        };
        char a[20], b[20];
        stamp(known[i].start + 1.0, a);
        stamp(known[i].end + 1.0, b);
        std::snprintf(times, sizeof times, "%s --> %s", a, b);
        srt += std::to_string(i + 1) + "\n" + times + "\n" + known[i].text + "\n\n";
    }
    const SubtitleRead read = ParseSubtitles(srt, false);
    ASSERT_EQ(read.status, kSubtitlesRead);
    const SentenceList cues = CueSentences(read.cues);
    ASSERT_EQ(cues.size(), known.size());
    ASSERT_NEAR(cues[3].start, known[3].start + 1.0, 0.01);
    expectBoundaries(align(cues, "long.wav"), known);
}

TEST_F(SentenceAligner, AnotherTextIsAMismatchAndACancelStops) {
    const SentenceList other = {
        {0, 0, "Photosynthesis converts light energy into chemical energy in plants."},
        {0, 0, "Chlorophyll absorbs mostly blue and red wavelengths of sunlight."},
        {0, 0, "Oxygen is released as a byproduct of splitting water molecules."},
        {0, 0, "Glucose molecules store the captured energy for later use."}};
    EXPECT_EQ(align(other, "long.wav").status, kWordsMismatch);
    std::atomic<bool> cancel{true};
    EXPECT_EQ(align(untimed(KnownSentences()), "long.wav", &cancel).status, kWordsCancelled);
}

} // namespace
