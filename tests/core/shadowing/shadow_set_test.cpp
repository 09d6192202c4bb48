// The shadowing goals on the test set of make_shadow_set.sh: ten models, each against attempts
// with its intonation (other voices, shifted pitch, other tempi, noise, reverb, a quieter and a
// late recording) and with another intonation (a question, a monotone, a doubled range, a bent
// ending), another sentence and half an attempt. Every recording is read and analysed as the
// program does it (AnalyseRecordingFile). The table of all scores goes to standard output, one
// line per model: each attempt's log line, the intonation's correlation r and spread ratio k,
// the model's and the learner's ending in semitones, the warp, the content ratio and the share
// of the model the attempt reached.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/shadowing/ShadowComparison.h"
#include "core/shadowing/ShadowMessages.h"
#include "core/shadowing/ShadowSession.h"

namespace {

const int kSentences = 10;
// Passed to every AnalyseRecordingFile call as its sample limit: 30 × 22050 = 661500 samples.
const int kMaxSamples = 30 * 22050;

// Thirteen attempts in the model's intonation; each must be scored, and each is paired with every
// entry of kWrong in the ranking test.
const std::vector<std::string> kRight = {
    "m3",   "f3",         "gb",         "deep",      "down4",    "up3",    "slow",
    "fast", "m3_noise20", "m3_noise10", "m3_reverb", "m3_quiet", "m3_late"};
// Four attempts in another intonation, scored but expected to rank below every kRight attempt of
// the same sentence.
const std::vector<std::string> kWrong = {"question", "monotone", "range2", "bent"};
// Attempts at another sentence, expected to be refused with the other-sentence status rather than
// scored.
const std::vector<std::string> kOther = {"other", "other_m3"};
// Each against the same attempt without it: the m3 voice.
const std::vector<std::string> kNuisances = {"m3_noise10", "m3_reverb", "m3_quiet", "m3_late"};

// Builds the recording's path under the SORVANTA_SHADOW_SET folder, so sentence 3 and "m3" give
// "<folder>/s3_m3.wav"; the model itself is the variant "model".
std::string setFile(int sentence, const std::string& variant) {
    return std::string(SORVANTA_SHADOW_SET) + "/s" + std::to_string(sentence) + "_" + variant +
           ".wav";
}

class ShadowSet : public ::testing::Test {
protected:
    // Analyses every recording once for the whole suite: 13 + 4 + 2 + 1 = 20 variants for each of
    // the ten models, each compared with its own model. An ASSERT here only returns from this
    // function, so a failed read leaves the map short and SetUp then fails every test.
    static void SetUpTestSuite() {
        s_results = new std::map<std::string, ShadowComparison>;
        std::vector<std::string> variants = kRight;
        variants.insert(variants.end(), kWrong.begin(), kWrong.end());
        variants.insert(variants.end(), kOther.begin(), kOther.end());
        variants.push_back("half");
        for (int k = 0; k < kSentences; ++k) {
            // The model is analysed once per sentence; its track and frame length serve all twenty
            // comparisons.
            LearnerAnalysis model = AnalyseRecordingFile(setFile(k, "model"), kMaxSamples);
            ASSERT_TRUE(model.ok) << setFile(k, "model") << ": " << model.error;
            std::printf("s%d", k);
            for (const std::string& variant : variants) {
                LearnerAnalysis learner = AnalyseRecordingFile(setFile(k, variant), kMaxSamples);
                ASSERT_TRUE(learner.ok) << setFile(k, variant) << ": " << learner.error;
                ShadowComparison c =
                    CompareShadowing(model.track, learner.track, model.frameSeconds);
                const ShadowDiagnosis& d = c.diagnosis;
                std::printf(" | %s %s r%.2f k%.2f ending %+.1f/%+.1f warp %.2f content %.2f "
                            "reach %.2f",
                            variant.c_str(), ShadowResultLine(c).c_str(), d.intonation.correlation,
                            d.intonation.spreadRatio, d.ending.model, d.ending.learner, d.warp,
                            d.contentRatio, d.coverage);
                (*s_results)[std::to_string(k) + variant] = c;
            }
            std::printf("\n");
        }
    }
    static void TearDownTestSuite() {
        delete s_results;
        s_results = nullptr;
    }
    // 10 × 20 = 200 entries; a shorter map means a recording failed to read or analyse in
    // SetUpTestSuite.
    void SetUp() override { ASSERT_EQ(s_results->size(), size_t(kSentences * 20)); }

    // at() throws for a variant that was never analysed instead of inserting an empty comparison.
    static const ShadowComparison& result(int sentence, const std::string& variant) {
        return s_results->at(std::to_string(sentence) + variant);
    }
    static std::map<std::string, ShadowComparison>* s_results;
};
std::map<std::string, ShadowComparison>* ShadowSet::s_results = nullptr;

TEST_F(ShadowSet, TheModelsIntonationRanksAboveAnotherIntonation) {
    // pairs ends at 10 × 13 × 4 = 520; the 0.97 bound below then needs at least 505 of them, so at
    // most 15 pairs may be out of order.
    int pairs = 0;
    int overallAbove = 0;
    int intonationAbove = 0;
    double rightSum = 0.0;
    double wrongSum = 0.0;
    for (int k = 0; k < kSentences; ++k) {
        for (const std::string& right : kRight) {
            const ShadowComparison& r = result(k, right);
            EXPECT_EQ(r.status, kShadowScored) << "s" << k << " " << right;
            rightSum += r.scores.overall;
            for (const std::string& wrong : kWrong) {
                const ShadowComparison& w = result(k, wrong);
                ++pairs;
                // A bool adds 1 only when strictly above, so a tie counts against the ranking.
                overallAbove += r.scores.overall > w.scores.overall;
                intonationAbove += r.scores.intonation > w.scores.intonation;
            }
        }
        for (const std::string& wrong : kWrong) {
            EXPECT_EQ(result(k, wrong).status, kShadowScored) << "s" << k << " " << wrong;
            wrongSum += result(k, wrong).scores.overall;
        }
        // A monotone reading must score at most 50 overall in every sentence, whatever its rank.
        EXPECT_LE(result(k, "monotone").scores.overall, 50) << "s" << k;
    }
    // Mean overall of the 130 right attempts minus that of the 40 wrong ones.
    const double gap =
        rightSum / (kSentences * kRight.size()) - wrongSum / (kSentences * kWrong.size());
    std::printf("ranking: overall %d / %d, intonation %d / %d; mean gap %.1f\n", overallAbove,
                pairs, intonationAbove, pairs, gap);
    EXPECT_GE(overallAbove, 0.97 * pairs);
    EXPECT_GE(intonationAbove, 0.97 * pairs);
    EXPECT_GE(gap, 30.0);
}

TEST_F(ShadowSet, AnotherSentenceGetsNoScore) {
    for (const std::string& variant : kOther) {
        // Counts sentences given the other-sentence status; for each variant at most one of the
        // ten may miss it.
        int told = 0;
        for (int k = 0; k < kSentences; ++k) {
            const ShadowComparison& c = result(k, variant);
            told += c.status == kShadowOtherSentence;
            // Only a refused attempt is checked for the message and a zero overall; a missed one
            // just fails to add to told.
            if (c.status == kShadowOtherSentence) {
                EXPECT_EQ(ShadowResultLine(c), kShadowOtherSentenceMessage);
                EXPECT_EQ(c.scores.overall, 0);
            }
        }
        std::printf("%s: the content message %d / %d\n", variant.c_str(), told, kSentences);
        EXPECT_GE(told, 9) << variant;
    }
}

TEST_F(ShadowSet, HalfAnAttemptIsToldAndScoredOnWhatWasSaid) {
    for (int k = 0; k < kSentences; ++k) {
        const ShadowComparison& c = result(k, "half");
        // Half an attempt must still be scored, not refused as another sentence.
        ASSERT_EQ(c.status, kShadowScored) << "s" << k;
        std::vector<std::string> advice = ShadowAdviceLines(c);
        ASSERT_FALSE(advice.empty()) << "s" << k;
        EXPECT_EQ(advice.front(), kShadowIncompleteMessage) << "s" << k;
        // Coverage must fall within 0.3 to 0.7.
        EXPECT_NEAR(c.diagnosis.coverage, 0.5, 0.2) << "s" << k;
    }
    for (int k = 0; k < kSentences; ++k) {
        for (const std::string& right : kRight) {
            // No full attempt, not even the late or quiet recording, may be flagged incomplete.
            EXPECT_FALSE(result(k, right).diagnosis.incomplete) << "s" << k << " " << right;
        }
    }
}

TEST_F(ShadowSet, NuisancesCostLittle) {
    for (const std::string& nuisance : kNuisances) {
        double cost = 0.0;
        for (int k = 0; k < kSentences; ++k) {
            // Positive when the nuisance lowers the score; a nuisance that raises it lowers the
            // cost and passes.
            cost += result(k, "m3").scores.overall - result(k, nuisance).scores.overall;
        }
        cost /= kSentences;
        std::printf("%s: mean cost %.1f\n", nuisance.c_str(), cost);
        // The mean over the ten sentences must stay within 8 points.
        EXPECT_LE(cost, 8.0) << nuisance;
    }
}

} // namespace
