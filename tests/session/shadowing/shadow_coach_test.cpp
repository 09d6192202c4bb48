// The shadowing coach with a queue for its hand-back and a view that keeps what it is told:
// the model fed back is scored, logged in order, saved and indexed, and listed, chosen and
// deleted again; silence is not kept; half the model is scored with its advice; a newer take
// drops the older analysis; the capture lead of a take with the model is taken off; a FIFO in
// the take index's place is neither opened nor written.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/RecordingLoader.h"
#include "core/shadowing/ShadowMessages.h"
#include "core/shadowing/ShadowTakes.h"
#include "core/wave/CWavPara.h"
#include "platform/ProgramFolder.h"
#include "session/HandBackQueue.h"
#include "session/ShadowCoach.h"

using namespace std::chrono_literals;

namespace {

const char* const kWordMarker = "(the view's word lines)";
const std::regex kScoreLine("一致度 \\d+ / 100 \\(抑揚 \\d+, リズム \\d+, 強さ \\d+\\)");

class FakeView : public ShadowView {
public:
    void Log(const std::string& utf8) override { lines.push_back(utf8); }
    std::vector<std::string> WordLines(const ShadowComparison&) override { return {kWordMarker}; }
    void ShowResult(const ShadowResult& result) override { results.push_back(result); }
    std::vector<std::string> lines;
    std::vector<ShadowResult> results;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The model: the speech fixture as the window has it after its run, the whole of it the play
// range; the samples a learner who repeats it exactly records (the recording's length).
struct Model {
    ShadowModel model;
    std::vector<int16_t> samples;
    int rate = 0;
};

const Model& speechModel() {
    static const Model model = [] {
        Model m;
        const std::string path = SORVANTA_TEST_DATA "/speech_44k.wav";
        CWavPara wave;
        CWorkMemory work;
        EXPECT_TRUE(LoadRecordingFile(path.c_str(), wave, work).ok());
        m.model = ShadowModelOfRun(work, wave.m_sampleFreq, 0, work.m_excutionSize);
        EXPECT_TRUE(ReadTakeFile(path, m.samples, m.rate));
        return m;
    }();
    return model;
}

class ShadowCoachTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/sorvanta shadow coach XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = std::string(name) + "/";
        SetProgramFolderOverride(folder);
        ASSERT_GT(speechModel().samples.size(), 0u);
        coach.SetModel(speechModel().model);
    }
    void TearDown() override {
        SetProgramFolderOverride("");
        std::filesystem::remove_all(folder);
    }
    // Analyses samples as a take of phrase "p1" and waits for its result.
    const ShadowResult& Take(std::vector<int16_t> samples) {
        const size_t before = view.results.size();
        EXPECT_TRUE(coach.AnalyseTake(std::move(samples), rate, "p1", "20261215-120000"));
        EXPECT_TRUE(queue.RunUntil([&] { return view.results.size() > before; }, 120s));
        return view.results.back();
    }
    std::vector<int16_t> Repeated(size_t count) {
        std::vector<int16_t> samples = speechModel().samples;
        samples.resize(count);
        samples.resize(samples.size() + size_t(rate), 0); // a second of silence after it
        return samples;
    }
    std::vector<std::string> LinesFrom(size_t first) {
        return std::vector<std::string>(view.lines.begin() + first, view.lines.end());
    }
    std::string folder;
    const int rate = speechModel().rate;
    const std::string takeFile = "p1.shadow.20261215-120000.wav";
    HandBackQueue queue;
    FakeView view;
    ShadowCoach coach{view, queue.Poster()};
};

TEST_F(ShadowCoachTest, TheModelFedBackIsScoredLoggedInOrderSavedIndexedAndListed) {
    const std::vector<int16_t> samples = Repeated(speechModel().samples.size());
    const ShadowResult& result = Take(samples);
    ASSERT_EQ(result.outcome, kTakeScored) << result.line;
    EXPECT_GE(result.comparison.scores.overall, 95);
    EXPECT_TRUE(std::regex_match(result.line, kScoreLine)) << result.line;
    EXPECT_EQ(result.words, std::vector<std::string>{kWordMarker});
    // The lines in the log's order: the analysis, the score, the advice, the words, the save.
    std::vector<std::string> expected = {"録音を解析しています。", result.line};
    expected.insert(expected.end(), result.advice.begin(), result.advice.end());
    expected.push_back(kWordMarker);
    expected.push_back("録音を " + folder + takeFile + " に保存しました。");
    EXPECT_EQ(view.lines, expected);
    EXPECT_FALSE(coach.Comparison().curves.modelSemitones.empty());

    // Saved whole, indexed with its score, listed with it.
    EXPECT_EQ(readFile(folder + takeFile).size(), 44 + 2 * samples.size());
    EXPECT_EQ(readFile(folder + "p1.shadow.tsv"),
              takeFile + "\t" + std::to_string(result.comparison.scores.overall) + "\n");
    EXPECT_EQ(coach.OwnVoiceFile(), takeFile);
    std::vector<ShadowTake> takes;
    ASSERT_TRUE(coach.ListTakes("p1", takes));
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_EQ(takes[0].file, takeFile);
    EXPECT_EQ(takes[0].score, result.comparison.scores.overall);

    // Chosen it becomes one's own voice; deleted, the file and one's own voice are gone.
    ASSERT_TRUE(coach.ChooseTake(takeFile));
    EXPECT_EQ(coach.OwnVoice(), samples);
    ASSERT_TRUE(coach.DeleteTake(takeFile));
    EXPECT_FALSE(std::filesystem::exists(folder + takeFile));
    EXPECT_TRUE(coach.OwnVoice().empty());
    EXPECT_FALSE(coach.DeleteTake(takeFile));
    EXPECT_EQ(view.lines.back(), "録音 " + folder + takeFile + " を削除できませんでした。");
}

TEST_F(ShadowCoachTest, SilenceIsToldAndNotKept) {
    const ShadowResult& result = Take(std::vector<int16_t>(size_t(rate) * 2, 0));
    EXPECT_EQ(result.outcome, kTakeNoVoice);
    EXPECT_EQ(LinesFrom(1),
              (std::vector<std::string>{kShadowNoVoiceMessage, "声のない録音は保存しません。"}));
    EXPECT_FALSE(std::filesystem::exists(folder + takeFile));
    EXPECT_FALSE(std::filesystem::exists(folder + "p1.shadow.tsv"));
    EXPECT_TRUE(coach.OwnVoiceFile().empty());
    EXPECT_FALSE(coach.OwnVoice().empty()) << "one's own voice all the same";
}

TEST_F(ShadowCoachTest, HalfTheModelIsScoredOnThePartSaidAndTold) {
    const ShadowResult& result = Take(Repeated(speechModel().samples.size() / 2));
    ASSERT_EQ(result.outcome, kTakeHalf) << result.line;
    EXPECT_TRUE(result.Scored());
    EXPECT_TRUE(std::regex_match(result.line, kScoreLine)) << result.line;
    ASSERT_FALSE(result.advice.empty());
    EXPECT_EQ(result.advice[0], kShadowIncompleteMessage);
    EXPECT_NE(readFile(folder + "p1.shadow.tsv").find(takeFile + "\t"), std::string::npos);
}

TEST_F(ShadowCoachTest, ANewerTakeDropsTheOlderAnalysis) {
    ASSERT_TRUE(
        coach.AnalyseTake(std::vector<int16_t>(size_t(rate), 0), rate, "p1", "20261215-115959"));
    const ShadowResult& result = Take(Repeated(speechModel().samples.size()));
    EXPECT_EQ(result.outcome, kTakeScored);
    // Whatever the older worker handed back meanwhile is dropped.
    while (queue.RunNext(200ms)) {
    }
    EXPECT_EQ(view.results.size(), 1u);
    for (const std::string& line : view.lines)
        EXPECT_NE(line, kShadowNoVoiceMessage);
    EXPECT_FALSE(std::filesystem::exists(folder + "p1.shadow.20261215-115959.wav"));
    EXPECT_EQ(coach.OwnVoiceFile(), takeFile);
}

// SDL's counts while the model plays: the capture samples taken before its first sound are
// taken off the take, and a take whose lead could not be measured says so.
TEST_F(ShadowCoachTest, TheCaptureLeadOfATakeWithTheModelIsTakenOff) {
    struct Case {
        std::vector<std::pair<int, int64_t>> counts; // recorded, played at one tick
        int lead;
        const char* line;
    } cases[] = {
        {{{800, 0}, {2000, 1559}, {4000, 3000}},
         441,
         "お手本の再生までの 10 ms を録音から除きました。"},
        {{{800, 0}}, -1, "お手本の再生と録音の時間差を測れませんでした。"},
    };
    coach.SetRecordWithModel(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        coach.StartTake(speechModel().model);
        EXPECT_EQ(view.lines.back(), "録音を始めました。お手本と同時に話してください。");
        ASSERT_TRUE(coach.RecordingWithModel());
        for (const auto& [recorded, played] : c.counts)
            coach.MeasureCaptureLead(recorded, played);
        EXPECT_EQ(coach.CaptureLead(), c.lead);
        const std::vector<int16_t> samples = Repeated(speechModel().samples.size());
        const size_t from = view.lines.size();
        const size_t results = view.results.size();
        ASSERT_TRUE(coach.FinishTake(samples, rate, ""));
        EXPECT_FALSE(coach.RecordingWithModel());
        ASSERT_GE(view.lines.size(), from + 2);
        EXPECT_EQ(view.lines[from].rfind("録音を終えました。(", 0), 0u) << view.lines[from];
        EXPECT_EQ(view.lines[from + 1], c.line);
        EXPECT_EQ(coach.OwnVoice().size(), samples.size() - std::max(c.lead, 0));
        ASSERT_TRUE(queue.RunUntil([&] { return view.results.size() > results; }, 120s));
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a take of no phrase is not saved";
}

// A FIFO in the index's place would block an open until a writer came: the list and the save
// go on without it, each with its line.
TEST_F(ShadowCoachTest, AFifoAsTheTakeIndexIsNeitherOpenedNorWritten) {
    const std::string index = folder + "p1.shadow.tsv";
    ASSERT_EQ(mkfifo(index.c_str(), 0600), 0);
    const ShadowResult& result = Take(Repeated(speechModel().samples.size()));
    ASSERT_EQ(result.outcome, kTakeScored);
    EXPECT_EQ(view.lines.back(), index + " に得点を書き込めませんでした。");
    EXPECT_TRUE(std::filesystem::exists(folder + takeFile)) << "the take is kept";
    std::vector<ShadowTake> takes;
    ASSERT_TRUE(coach.ListTakes("p1", takes));
    EXPECT_EQ(view.lines.back(), index + " を読めませんでした。");
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_EQ(takes[0].score, -1);
}

} // namespace
