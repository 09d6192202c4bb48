// The word track on a real recording and its script ("Please check the pitch of this
// sentence.", espeak-ng at 16 kHz), with a queue for the hand-back and a view that keeps
// what it was told: the aligned strip and its texts, dropped results, the ranges of clicks and
// steps, the missed words and their sound, the comparison's marks and the feedback's names.
#include "session/WordTrack.h"
#include "session/HandBackQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "core/phrase/Dictation.h"
#include "core/wave/CWavPara.h"

using namespace std::chrono_literals;

namespace {

const std::string kScript = "Please check the pitch of this sentence.";
const std::string kAligned = "語の位置を求めました。(7 語)";
const std::string kNoPositions = "語の位置がわからないため、語ごとに再生できません。";

struct FakeView : WordTrackView {
    void ShowWordStrip(const std::vector<WordSpan>& s, const std::vector<std::string>& t,
                       const std::vector<bool>& m) override {
        spans = s;
        texts = t;
        missed = m;
    }
    void ShowComparisonWords(const std::vector<double>& i,
                             const std::vector<std::string>& t) override {
        markIndices = i;
        markTexts = t;
    }
    void Log(const std::string& line) override { log.push_back(line); }
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    std::vector<WordSpan> spans;
    std::vector<std::string> texts;
    std::vector<bool> missed;
    std::vector<double> markIndices;
    std::vector<std::string> markTexts;
    std::vector<std::string> log;
};

struct Recording {
    std::vector<std::int16_t> samples;
    int rate = 0;
};

Recording speech() {
    CWavPara wave;
    Recording r;
    if (wave.read(SORVANTA_TEST_DATA "/speech_16k.wav") != CWavPara::kOk) {
        ADD_FAILURE() << "cannot read speech_16k.wav";
        return r;
    }
    r.samples.assign(wave.m_window, wave.m_window + wave.m_windowLength);
    r.rate = wave.m_sampleFreq;
    return r;
}

class WordTrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        recording = speech();
        ASSERT_FALSE(recording.samples.empty());
    }
    // Starts the alignment of the script and runs the hand-backs until its line came.
    void AlignAndWait() {
        track.Start(kScript, recording.samples, recording.rate);
        ASSERT_TRUE(track.Busy());
        ASSERT_TRUE(queue.RunUntil([&] { return !view.log.empty(); }, 120s));
        ASSERT_EQ(view.log, std::vector<std::string>{kAligned});
        ASSERT_EQ(track.Spans().size(), 7u);
        ASSERT_FALSE(track.Busy());
    }
    // The samples from word first's first to word last's last.
    SampleRange Words(int first, int last) const {
        const std::vector<WordSpan>& spans = track.Spans();
        return {spans[size_t(first)].first,
                spans[size_t(last)].last - spans[size_t(first)].first + 1};
    }
    Recording recording;
    HandBackQueue queue;
    FakeView view;
    WordTrack track{view, queue.Poster()};
};

void expectRange(SampleRange actual, SampleRange expected) {
    EXPECT_EQ(actual.start, expected.start);
    EXPECT_EQ(actual.length, expected.length);
}

TEST_F(WordTrackTest, AlignedWordsReachTheViewAsTheStripWhoseTextsFollowTheDictationRule) {
    AlignAndWait();
    EXPECT_EQ(view.spans.size(), 7u);
    for (size_t i = 0; i < view.spans.size(); ++i) {
        EXPECT_EQ(view.spans[i].first, track.Spans()[i].first);
        EXPECT_LE(view.spans[i].first, view.spans[i].last);
        EXPECT_LT(view.spans[i].last, int(recording.samples.size()));
        if (i > 0) {
            EXPECT_GT(view.spans[i].first, view.spans[i - 1].last);
        }
    }
    EXPECT_EQ(view.texts, std::vector<std::string>(7)); // nothing before the script is shown
    EXPECT_EQ(view.missed, std::vector<bool>(7, false));
    track.SetStripText(kStripScriptWords);
    EXPECT_EQ(view.texts, (std::vector<std::string>{"Please", "check", "the", "pitch", "of", "this",
                                                    "sentence."}));
    track.ShowCheck(MatchScriptWords(kScript, "check the pitch sentence"));
    EXPECT_EQ(view.texts, (std::vector<std::string>{"------", "check", "the", "pitch", "--", "----",
                                                    "sentence."}));
    EXPECT_EQ(view.missed, (std::vector<bool>{true, false, false, false, true, true, false}));
    track.SetStripText(kStripNoText);
    EXPECT_EQ(view.texts, std::vector<std::string>(7));
    EXPECT_EQ(view.missed, std::vector<bool>(7, false));
    // A check of other words than the strip's (a script before): the boxes say nothing.
    track.ShowCheck({true, false, true});
    EXPECT_EQ(view.texts, std::vector<std::string>(7));
    EXPECT_EQ(view.missed, std::vector<bool>(7, false));
    EXPECT_EQ(track.Missed().line, "先に書き取りを確認してください。");
}

TEST_F(WordTrackTest, ANewerStartOrForgetDropsTheOlderResult) {
    const std::vector<std::int16_t> silence(recording.samples.size(), 0);
    // The speech first, then silence: only the silence's outcome arrives.
    track.Start(kScript, recording.samples, recording.rate);
    track.Start(kScript, silence, recording.rate);
    ASSERT_TRUE(queue.RunUntil([&] { return !track.Busy(); }, 120s));
    ASSERT_EQ(view.log.size(), 1u);
    EXPECT_NE(view.log[0], kAligned);
    EXPECT_TRUE(view.spans.empty());
    EXPECT_TRUE(track.Spans().empty());

    view.log.clear();
    AlignAndWait();
    view.log.clear();
    track.ShowCheck(MatchScriptWords(kScript, "please"));
    track.Start(kScript, recording.samples, recording.rate);
    track.Forget();
    EXPECT_FALSE(track.Busy());
    EXPECT_TRUE(view.spans.empty());
    EXPECT_TRUE(track.Spans().empty());
    EXPECT_EQ(track.Missed().line, "先に書き取りを確認してください。"); // the check went too
    // A later alignment's line comes after anything the dropped one could have posted.
    track.Start(kScript, silence, recording.rate);
    ASSERT_TRUE(queue.RunUntil([&] { return !track.Busy(); }, 120s));
    EXPECT_EQ(view.log.size(), 1u);
    EXPECT_FALSE(view.Logged(kAligned));
}

TEST_F(WordTrackTest, ClicksAndStepsGiveTheSamplesOfTheirWords) {
    AlignAndWait();
    SampleRange play{0, int(recording.samples.size())}; // the whole recording, as after a run
    // Each command's samples become the play range, as the window plays them.
    auto apply = [&](SampleRange samples) {
        if (samples.length > 0)
            play = samples;
        return samples;
    };
    const struct {
        const char* what;
        int word; // clicks: the box; steps: -1
        bool extend;
        bool next;
        int first, last;
    } steps[] = {
        {"next from a range of no words", -1, false, true, 0, 0},
        {"next", -1, false, true, 1, 1},
        {"next", -1, false, true, 2, 2},
        {"previous", -1, false, false, 1, 1},
        {"previous", -1, false, false, 0, 0},
        {"previous stays on the first", -1, false, false, 0, 0},
        {"click", 3, false, false, 3, 3},
        {"shift-click after", 5, true, false, 3, 5},
        {"shift-click before, from the first word chosen", 1, true, false, 1, 3},
        {"next after a range", -1, false, true, 4, 4},
        {"click the last", 6, false, false, 6, 6},
        {"next stays on the last", -1, false, true, 6, 6},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.word >= 0) {
            expectRange(apply(track.ClickedWord(step.word, step.extend, play)),
                        Words(step.first, step.last));
        } else {
            const WordPlay result = step.next ? track.NextWord(play) : track.PreviousWord(play);
            EXPECT_EQ(result.line, "");
            expectRange(apply(result.samples), Words(step.first, step.last));
        }
    }
    // A range chosen with the mouse is no word range: no anchor, and steps start afresh.
    play = {0, 1000};
    expectRange(track.ClickedWord(2, true, play), Words(2, 2));
    play = {0, 1000};
    expectRange(track.PreviousWord(play).samples, Words(6, 6));
    for (int outside : {-1, 7})
        EXPECT_EQ(track.ClickedWord(outside, false, play).length, 0);
    EXPECT_EQ(track.WordAtSample(track.Spans()[4].first), 4);
    EXPECT_EQ(track.WordAtSample(-1), -1);

    track.Cancel(); // the spans go
    const WordPlay none = track.NextWord(play);
    EXPECT_EQ(none.samples.length, 0);
    EXPECT_EQ(none.line, kNoPositions);
}

TEST_F(WordTrackTest, MissedWordsAreSaidWhyNotOrPlayedWithSoundAroundAndSilenceBetween) {
    AlignAndWait();
    EXPECT_EQ(track.Missed().line, "先に書き取りを確認してください。");
    track.ShowCheck(MatchScriptWords(kScript, "please check the pitch of this sentence"));
    EXPECT_EQ(track.Missed().line, "聞き逃した語はありません。");
    EXPECT_TRUE(track.Missed().words.empty());

    track.ShowCheck(MatchScriptWords(kScript, "check the pitch sentence"));
    const MissedWords missed = track.Missed();
    EXPECT_EQ(missed.words, (std::vector<int>{0, 4, 5}));
    EXPECT_EQ(missed.line, "聞き逃した語を再生します。(3 語)");
    const int rate = recording.rate;
    const int count = int(recording.samples.size());
    for (int speed : {100, 50}) {
        SCOPED_TRACE(speed);
        // Each missed word with 150 ms either side (inside the recording); between two the
        // silence that lasts 700 ms once played at the speed.
        const int margin = rate * 150 / 1000, gap = int(rate * 700LL * speed / 100000);
        std::vector<std::int16_t> expected;
        for (const int word : missed.words) {
            if (!expected.empty())
                expected.insert(expected.end(), size_t(gap), 0);
            const WordSpan span = track.Spans()[size_t(word)];
            const int from = std::max(0, span.first - margin);
            const int to = std::min(count - 1, span.last + margin);
            expected.insert(expected.end(), recording.samples.begin() + from,
                            recording.samples.begin() + to + 1);
        }
        EXPECT_EQ(track.MissedWordsSound(recording.samples.data(), count, rate, speed), expected);
    }

    track.SetStripText(kStripScriptWords); // the strip no longer says the check
    EXPECT_EQ(track.Missed().line, "先に書き取りを確認してください。");
    // A check of a recording whose words were not found.
    track.Start(kScript, std::vector<std::int16_t>(recording.samples.size(), 0), rate);
    ASSERT_TRUE(queue.RunUntil([&] { return !track.Busy(); }, 120s));
    track.ShowCheck(MatchScriptWords(kScript, "check"));
    EXPECT_EQ(track.Missed().line, kNoPositions);
    EXPECT_TRUE(track.Missed().words.empty());
    EXPECT_TRUE(track.MissedWordsSound(recording.samples.data(), count, rate, 100).empty());
}

// A comparison on 10 ms frames over the whole recording, the learner's pitch 4 semitones above
// the model's on the last word only.
TEST_F(WordTrackTest, TheComparisonMarksAndTheFeedbackNameTheWordsAsTheStripDoes) {
    AlignAndWait();
    const CurvePlace place{0, recording.rate / 100, 512};
    const int entries = int(recording.samples.size()) / place.interval;
    ShadowComparison comparison;
    comparison.status = kShadowScored;
    comparison.model.first = 0;
    comparison.model.last = entries - 1;
    for (int i = 0; i < entries; ++i) {
        comparison.curves.modelSemitones.push_back(2.0 * std::sin(i * 0.05));
        comparison.path.push_back({i, i});
    }
    comparison.curves.learnerSemitones = comparison.curves.modelSemitones;
    const WordSpan last = track.Spans().back();
    for (int i = 0; i < entries; ++i) {
        const int centre = i * place.interval + place.frameLength / 2;
        if (centre >= last.first && centre <= last.last)
            comparison.curves.learnerSemitones[size_t(i)] += 4.0;
    }

    EXPECT_EQ(track.FeedbackLines(comparison, place),
              std::vector<std::string>{"抑揚のずれが大きい語: 7 語目 ↑"});
    track.SetComparisonCurve(entries, place);
    ASSERT_EQ(view.markIndices.size(), 7u);
    EXPECT_TRUE(std::is_sorted(view.markIndices.begin(), view.markIndices.end()));
    EXPECT_NEAR(view.markIndices[6], double(last.first - place.frameLength / 2) / place.interval,
                1.0);
    EXPECT_EQ(view.markTexts, std::vector<std::string>(7));

    track.SetStripText(kStripScriptWords);
    EXPECT_EQ(track.FeedbackLines(comparison, place),
              std::vector<std::string>{"抑揚のずれが大きい語: sentence ↑"});
    EXPECT_EQ(view.markTexts.back(), "sentence.");
    // A new recording's words are hidden again, also after a check had shown them.
    track.ShowCheck(MatchScriptWords(kScript, "sentence"));
    track.Forget();
    view.log.clear();
    AlignAndWait();
    EXPECT_EQ(track.FeedbackLines(comparison, place),
              std::vector<std::string>{"抑揚のずれが大きい語: 7 語目 ↑"});
    track.Cancel();
    EXPECT_TRUE(view.markIndices.empty());
    EXPECT_TRUE(track.FeedbackLines(comparison, place).empty());
}

TEST(WordTrackModelTest, AMissingModelIsSaidOnceAndNothingRuns) {
    HandBackQueue queue;
    FakeView view;
    WordTrack track(view, queue.Poster(), SpeechModel{"/nonexistent/en-us", "/nonexistent/dict"});
    const std::vector<std::int16_t> samples(16000, 0);
    for (int i = 0; i < 2; ++i) {
        track.Start(kScript, samples, 16000);
        EXPECT_FALSE(track.Busy());
    }
    EXPECT_EQ(view.log, std::vector<std::string>{"語の位置を求める音声モデルが見つかりません。"});
    track.Start("", samples, 16000); // no script: no words, nothing said
    EXPECT_EQ(view.log.size(), 1u);
    EXPECT_TRUE(track.Words().empty());
}

} // namespace
