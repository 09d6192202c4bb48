/*
 * Tests the sample overview, cutting at pauses, spreading a transcript over pauses and the sample
 * span around a sentence. Fixture tests build the overview of long.wav during its read and compare
 * the sentences found with those of long.tsv, within kBoundaryTolerance at each boundary.
 * Synthetic tests feed OverviewBuilder buffers through Add and call Finish once at the end.
 * CutAtPauses and SpreadTranscript both take a finished overview; SpreadTranscript fills an output
 * list and returns a status.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "LongFixture.h"
#include "core/sentences/OverviewScan.h"
#include "core/sentences/PauseSentences.h"
#include "core/sentences/SentenceSegment.h"

namespace {

// Where sentences are cut may lie a little inside the quiet edges of a word.
const double kBoundaryTolerance = 0.1;

// FixtureOverview returns a default-made overview when the wave read fails, and the check that
// there are samples makes a missing or broken fixture show here rather than only as later boundary
// mismatches.
RecordingOverview fixtureOverview() {
    RecordingOverview overview = FixtureOverview("long.wav");
    EXPECT_GT(overview.samples, 0);
    return overview;
}

// The size check is an ASSERT inside a helper, so on failure it leaves only this helper; the
// messages number sentences from 1.
void expectBoundaries(const SentenceList& found, const SentenceList& known) {
    ASSERT_EQ(found.size(), known.size());
    for (size_t i = 0; i < known.size(); ++i) {
        EXPECT_NEAR(found[i].start, known[i].start, kBoundaryTolerance) << "sentence " << i + 1;
        EXPECT_NEAR(found[i].end, known[i].end, kBoundaryTolerance) << "sentence " << i + 1;
    }
}

TEST(RecordingOverview, StreamedPiecesGiveTheSameOverviewAsOnePass) {
    std::vector<std::int16_t> samples(10000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(16384 * std::sin(i * 0.05) + (i % 7) * 100);
    OverviewBuilder whole(1000);
    whole.Add(samples.data(), static_cast<std::int64_t>(samples.size()));
    OverviewBuilder pieces(1000);
    // Pieces of 777 samples cross the 512-sample block edges and the level windows, so the builder
    // has to carry partial blocks between Add calls; 10000 = 12 × 777 + 676, so the last piece
    // holds 676 samples.
    for (size_t at = 0; at < samples.size(); at += 777)
        pieces.Add(samples.data() + at,
                   static_cast<std::int64_t>(std::min<size_t>(777, samples.size() - at)));
    const RecordingOverview a = whole.Finish();
    const RecordingOverview b = pieces.Finish();
    EXPECT_EQ(a.minima, b.minima);
    EXPECT_EQ(a.maxima, b.maxima);
    EXPECT_EQ(a.levels, b.levels);
    ASSERT_EQ(a.minima.size(), 20u); // 19 whole blocks of 512 and the rest
    // The builder's argument acts as samples per second, with a level every hundredth of a second:
    // 10 samples each here, so 10000 samples give 1000 levels, as 44100 samples at 44100 give 100
    // below.
    EXPECT_EQ(a.levels.size(), 1000u);
    EXPECT_EQ(a.samples, 10000);
    const auto block = samples.begin() + 3 * kOverviewBlock;
    EXPECT_EQ(a.maxima[3], *std::max_element(block, block + kOverviewBlock));
    EXPECT_EQ(a.minima[3], *std::min_element(block, block + kOverviewBlock));
}

TEST(RecordingOverview, LevelsAreMeanSquareDbfs) {
    std::vector<std::int16_t> samples(44100);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(i < 22050 ? 0 : 3277 * std::sin(i * 0.3));
    OverviewBuilder builder(44100);
    builder.Add(samples.data(), static_cast<std::int64_t>(samples.size()));
    const RecordingOverview overview = builder.Finish();
    ASSERT_EQ(overview.levels.size(), 100u);
    // Level 10 covers 0.10 s, inside the silent first half that ends at sample 22050.
    EXPECT_EQ(overview.levels[10], kSilentDbfs);
    // A sine of a tenth of full scale: -20 dB, less 3 dB for its mean square.
    EXPECT_NEAR(overview.levels[80], -23.0, 0.2);
    EXPECT_NEAR(overview.loudestLevel, -23.0, 0.2);
}

TEST(PauseSentences, FixturePausesGiveTheKnownSentences) {
    const RecordingOverview overview = fixtureOverview();
    // The fixture recording runs one second past the end of its last known sentence.
    EXPECT_NEAR(overview.Seconds(), KnownSentences().back().end + 1.0, 0.01);
    expectBoundaries(CutAtPauses(overview), KnownSentences());
}

TEST(PauseSentences, SilenceGivesNoneAndSpeechWithoutPausesIsCutIntoPieces) {
    OverviewBuilder silent(8000);
    std::vector<std::int16_t> zeros(8000 * 20);
    silent.Add(zeros.data(), static_cast<std::int64_t>(zeros.size()));
    EXPECT_TRUE(CutAtPauses(silent.Finish()).empty());

    // 1 s of quiet, 30 s of sound, 1 s of quiet: three equal pieces of 10 s.
    std::vector<std::int16_t> tone(8000 * 32);
    for (size_t i = 8000; i < 8000 * 31; ++i)
        tone[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.2));
    OverviewBuilder builder(8000);
    builder.Add(tone.data(), static_cast<std::int64_t>(tone.size()));
    const SentenceList pieces = CutAtPauses(builder.Finish());
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_NEAR(pieces[0].start, 1.0, 0.02);
    EXPECT_NEAR(pieces[1].start, 11.0, 0.02);
    EXPECT_NEAR(pieces[2].end, 31.0, 0.02);
}

TEST(PauseSentences, TranscriptSpreadOverPausesFindsTheKnownSentences) {
    const SentenceList known = KnownSentences();
    std::vector<std::string> texts;
    for (const Sentence& s : known)
        texts.push_back(s.text);
    SentenceList found;
    // The texts come from long.tsv in order, so a right spread gives each one the boundaries and
    // the text of its known sentence.
    ASSERT_EQ(SpreadTranscript(texts, fixtureOverview(), found), kSpreadDone);
    expectBoundaries(found, known);
    for (size_t i = 0; i < known.size(); ++i)
        EXPECT_EQ(found[i].text, known[i].text);
}

TEST(PauseSentences, ATranscriptThatCannotBelongIsRefused) {
    const RecordingOverview overview = fixtureOverview();
    SentenceList found;
    // Far more text than 30 s of speech can hold.
    std::vector<std::string> tooLong(10, std::string(400, 'x') + ".");
    EXPECT_EQ(SpreadTranscript(tooLong, overview, found), kSpreadRateMismatch);
    // More sentences than pauses.
    std::vector<std::string> tooMany(60, "Short one here.");
    EXPECT_EQ(SpreadTranscript(tooMany, overview, found), kSpreadTooFewPauses);
    // After a refused spread the output list is left empty.
    EXPECT_TRUE(found.empty());
}

TEST(SentenceSegment, HoldsTheSentenceWithMarginsInsideTheRecording) {
    // At 1000 samples a second: 5.0 to 8.0 s with 250 samples each side gives offset 4750 and
    // length 3000 + 500 = 3500; 0.1 s less 250 clamps to 0; 99.9 s plus 250 passes 100000 and
    // stops there, 100000 − 97750 = 2250; a 60 s sentence is cut to 30500 samples from its own
    // offset.
    const int rate = 1000;
    const struct {
        Sentence sentence;
        std::int64_t fileSamples, offset, length;
    } cases[] = {
        {{5.0, 8.0, ""}, 100000, 4750, 3500},    // margins on both sides
        {{0.1, 2.0, ""}, 100000, 0, 2250},       // the start of the recording
        {{98.0, 99.9, ""}, 100000, 97750, 2250}, // its end
        {{10.0, 70.0, ""}, 100000, 9750, 30500}, // longer than the limit: its beginning
    };
    for (const auto& c : cases) {
        const SampleSpan span = SentenceSegment(c.sentence, rate, c.fileSamples);
        EXPECT_EQ(span.offset, c.offset) << c.sentence.start;
        EXPECT_EQ(span.length, c.length) << c.sentence.start;
        EXPECT_LE(span.length, SentenceSegmentLimit(rate));
    }
    const SentenceList list = {{1, 2, ""}, {4, 5, ""}};
    // SentenceAt gives the first sentence before it starts, the next one in a gap between two, the
    // last one after its end, and -1 for an empty list.
    EXPECT_EQ(SentenceAt(list, 0.0), 0);
    EXPECT_EQ(SentenceAt(list, 3.0), 1);
    EXPECT_EQ(SentenceAt(list, 9.0), 1);
    EXPECT_EQ(SentenceAt({}, 1.0), -1);
}

} // namespace
