// The sentences of a long recording without a window: cut at once from a transcript,
// subtitles or the pauses, their times found by the aligner in the background (handed back
// through a queue), the current sentence's names, where to resume, the list's lines and
// sentences.tsv (six instances on one folder lose no line of it); a FIFO where the history should
// be costs one line, never a hang.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "../../core/library/TempFolder.h"
#include "../../core/sentences/LongFixture.h"
#include "core/library/FileStart.h"
#include "core/library/ScoreHistory.h"
#include "core/library/SentenceRecordings.h"
#include "core/sentences/PauseSentences.h"
#include "session/HandBackQueue.h"
#include "session/SentenceTrack.h"

using namespace std::chrono_literals;

namespace {

class FakeSentenceView : public SentenceView {
public:
    void ShowProgress(const std::string& text) override { progress.push_back(text); }
    void ShowOverview(const RecordingOverview* shown) override { overview = shown; }
    void MarkSentence(double start, double end) override { marked = {start, end}; }
    void Log(const std::string& utf8) override { lines.push_back(utf8); }

    bool Logged(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::vector<std::string> progress;
    const RecordingOverview* overview = nullptr;
    std::pair<double, double> marked{-1, -1};
    std::vector<std::string> lines;
};

std::string readFile(const std::string& path) {
    std::string bytes;
    ReadFileStart(path, 1 << 20, bytes);
    return bytes;
}

const std::string kAligned = "文の区切りを音声に合わせました。";

class SentenceTrackTest : public testing::Test {
protected:
    // The fixture as "news", its sentences from sources, data kept in folder.
    bool Cut(const SentenceSources& sources) {
        SentenceInputs inputs;
        RecordingOverview overview;
        if (ReadSentenceRecording(LongFixture("long.wav"), inputs, overview).refused())
            return false;
        inputs.name = "news";
        inputs.openedPath = "/somewhere/news.mp3";
        inputs.dataFolder = folder.Path();
        inputs.sources = sources;
        return track.Cut(std::move(inputs), std::move(overview));
    }
    static SentenceSources Transcript(const std::string& file) {
        SentenceSources sources;
        sources.transcriptFile = file;
        return sources;
    }
    bool DrainAlignment() {
        return queue.RunUntil([&] { return !track.AlignmentBusy(); }, 5min);
    }

    TempFolder folder;
    FakeSentenceView view;
    HandBackQueue queue;
    SentenceTrack track{view, queue.Poster()};
};

// From a transcript (times estimated) or subtitles (the cues' times), the sentences are there
// at once; the aligner's times replace them when they arrive.
TEST_F(SentenceTrackTest, SentencesComeAtOnceAndTheAlignersTimesReplaceTheEstimate) {
    const SentenceList known = KnownSentences();
    SentenceSources subtitles;
    subtitles.subtitleFiles = {LongFixture("missing.srt"), LongFixture("long.vtt")};
    const struct {
        const char* what;
        SentenceSources sources;
        int before;
    } cases[] = {{"transcript", Transcript(LongFixture("long.txt")), kTimingEstimated},
                 {"subtitles", subtitles, kTimingCue}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view = FakeSentenceView();
        ASSERT_TRUE(Cut(c.sources));
        EXPECT_TRUE(view.Logged("文に分けました。(10 文)"));
        EXPECT_EQ(view.Logged(LongFixture("long.vtt") + " の字幕を文に使います。"),
                  c.before == kTimingCue);
        ASSERT_EQ(track.Count(), 10);
        EXPECT_EQ(view.overview, &track.Overview());
        for (int i = 0; i < track.Count(); ++i) {
            EXPECT_EQ(track.Timing(i), c.before) << i;
            EXPECT_EQ(track.At(i).text, known[i].text) << i;
        }
        EXPECT_TRUE(track.AlignmentBusy());
        track.Enter(3);

        ASSERT_TRUE(DrainAlignment());
        EXPECT_TRUE(view.Logged(kAligned));
        for (int i = 0; i < track.Count(); ++i) {
            EXPECT_EQ(track.Timing(i), kTimingAligned) << i;
            EXPECT_NEAR(track.At(i).start, known[i].start, 0.2) << i;
            EXPECT_NEAR(track.At(i).end, known[i].end, 0.2) << i;
        }
        // The bar marks the current sentence where it now is; the progress went and was cleared.
        EXPECT_EQ(view.marked, std::make_pair(track.At(3).start, track.At(3).end));
        ASSERT_FALSE(view.progress.empty());
        EXPECT_EQ(view.progress.back(), "");
        EXPECT_NE(
            std::find(view.progress.begin(), view.progress.end(), "文の区切りを調べています 100 %"),
            view.progress.end());
        EXPECT_EQ(readFile(folder.File("sentences.tsv")), "news\t10\t/somewhere/news.mp3\n");
    }
}

// A transcript of other words: the pauses cut the recording instead, said in a line.
TEST_F(SentenceTrackTest, ATranscriptNotOfTheRecordingGivesWayToThePauses) {
    folder.Write("other.txt", "A cat sat on the warm mat by the door. It slept there all day.\n"
                              "Birds sang in the old tree near the house. Then rain came.\n"
                              "The children ran home from school at four. Dinner was soup.\n"
                              "Later they read books together until nine. Then they slept.\n"
                              "Morning came with bright sun over the hills. All was well.\n");
    ASSERT_TRUE(Cut(Transcript(folder.File("other.txt"))));
    ASSERT_TRUE(DrainAlignment());
    EXPECT_TRUE(view.Logged("文字起こしと音声が一致しないため、間の取り方で文に分けました。"));
    EXPECT_FALSE(view.Logged(kAligned));
    const SentenceList pieces = CutAtPauses(FixtureOverview("long.wav"));
    ASSERT_EQ(track.Count(), int(pieces.size()));
    for (int i = 0; i < track.Count(); ++i) {
        EXPECT_EQ(track.Timing(i), kTimingEstimated);
        EXPECT_DOUBLE_EQ(track.At(i).start, pieces[size_t(i)].start);
        EXPECT_EQ(track.At(i).text, "");
    }
}

// A new recording drops the alignment under way: its result never arrives.
// A recording the segment holds is a phrase, whatever its script: no sentences, and no line
// in sentences.tsv (the practice list's "N 文中 M 文を練習").
TEST_F(SentenceTrackTest, AShortRecordingWithTwoSentencesIsAPhrase) {
    SentenceInputs inputs;
    RecordingOverview overview;
    ASSERT_FALSE(
        ReadSentenceRecording(SORVANTA_TEST_DATA "/speech_44k.wav", inputs, overview).refused());
    ASSERT_FALSE(inputs.longRecording);
    inputs.name = "short";
    inputs.dataFolder = folder.Path();
    inputs.sources.script = "Let's call it a day. See you tomorrow.";
    EXPECT_FALSE(track.Cut(std::move(inputs), std::move(overview)));
    EXPECT_EQ(track.Count(), 0);
    struct stat info;
    EXPECT_NE(stat(folder.File(kSentenceRecordingsFileName).c_str(), &info), 0);
}

TEST_F(SentenceTrackTest, ClearDropsTheAlignmentUnderWay) {
    ASSERT_TRUE(Cut(Transcript(LongFixture("long.txt"))));
    ASSERT_TRUE(track.AlignmentBusy());
    track.Clear();
    EXPECT_TRUE(track.Empty());
    EXPECT_EQ(view.overview, nullptr);
    EXPECT_EQ(track.Current(), -1);
    track.CancelAlignment(); // waits for the dropped worker: all it posted is queued
    queue.RunNext(0ms);
    EXPECT_FALSE(view.Logged(kAligned));
    EXPECT_EQ(track.HistoryKey(), "");
}

// Numbers from 1 outside, indexes from 0 inside: the history's keys, the save names, the
// start and resume, the steps at either end and the list's lines.
TEST_F(SentenceTrackTest, KeysResumeStepsAndListLines) {
    folder.Write("history.tsv",
                 HistoryLineText("2026-06-01 09:00:00", "news#2", 5, 5, kDictationKind) +
                     HistoryLineText("2026-06-02 09:00:00", "news#7", 4, 5, kDictationKind) +
                     HistoryLineText("2026-06-02 10:00:00", "news#7", 81, 100, kShadowingKind) +
                     HistoryLineText("2026-06-03 09:00:00", "other#9", 1, 5, kDictationKind));
    ASSERT_TRUE(Cut(Transcript(LongFixture("long.txt"))));
    track.CancelAlignment();
    EXPECT_EQ(track.HistoryKey(), "");
    EXPECT_EQ(track.StartIndex(0), 6);  // the last practised, news#7
    EXPECT_EQ(track.StartIndex(3), 2);  // the number asked for
    EXPECT_EQ(track.StartIndex(11), 6); // one it does not have
    EXPECT_EQ(track.IndexOfKey("news#7", "/somewhere/news.mp3"), 6);
    for (const char* key : {"news#11", "news#07", "news", "other#7"})
        EXPECT_EQ(track.IndexOfKey(key, "/somewhere/news.mp3"), -1) << key;
    EXPECT_EQ(track.IndexOfKey("news#7", "/elsewhere/news.mp3"), -1);

    track.Enter(6);
    EXPECT_EQ(view.lines.back(), "文 7 / 10");
    EXPECT_EQ(view.marked, std::make_pair(track.At(6).start, track.At(6).end));
    EXPECT_EQ(track.HistoryKey(), "news#7");
    EXPECT_EQ(track.SaveName(), "news-7");
    EXPECT_EQ(track.Step(1), 7);
    EXPECT_EQ(track.Step(-1), 5);
    EXPECT_EQ(track.IndexAt(track.At(6).start + 0.1), -1); // the current one
    EXPECT_EQ(track.IndexAt(track.At(2).start + 0.1), 2);
    track.Enter(9);
    EXPECT_EQ(track.Step(1), -1);
    EXPECT_EQ(view.lines.back(), "最後の文です。");
    track.Enter(0);
    EXPECT_EQ(track.Step(-1), -1);
    EXPECT_EQ(view.lines.back(), "最初の文です。");

    track.Enter(6);
    track.MarkTextSeen();
    const std::vector<std::string> lines = track.ListLines();
    ASSERT_EQ(lines.size(), 10u);
    const int second = int(track.At(6).start);
    EXPECT_EQ(lines[6], "7  0:" + std::string(second < 10 ? "0" : "") + std::to_string(second) +
                            "  Dr. Lee expects them to fall again in th  書き取り 4/5  "
                            "シャドーイング 81");
    EXPECT_EQ(lines[1].find("書き取り 5/5"), lines[1].size() - std::string("書き取り 5/5").size());
    EXPECT_EQ(lines[0].find("  ", 3), std::string::npos); // text not seen, no scores

    track.Clear();
    EXPECT_EQ(track.Step(1), -1);
    EXPECT_EQ(view.lines.back(), "文に分けた録音がありません。");
}

// A FIFO named history.tsv or like the subtitles is never opened: one line each, and the
// sentences go on from the transcript, starting at the first.
TEST_F(SentenceTrackTest, FifosInPlaceOfTheHistoryAndTheSubtitlesCostOneLineEach) {
    ASSERT_EQ(mkfifo(folder.File("history.tsv").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo(folder.File("news.srt").c_str(), 0644), 0);
    SentenceSources sources = Transcript(LongFixture("long.txt"));
    sources.subtitleFiles = {folder.File("news.srt")};
    ASSERT_TRUE(Cut(sources));
    track.CancelAlignment();
    EXPECT_TRUE(view.Logged(folder.File("news.srt") + " を読めないため使いませんでした。"));
    EXPECT_EQ(track.Count(), 10);
    const size_t before = view.lines.size();
    EXPECT_EQ(track.StartIndex(0), 0);
    ASSERT_EQ(view.lines.size(), before + 1);
    EXPECT_EQ(view.lines.back(),
              folder.File("history.tsv") + " を読めないため、最初の文から始めます。");
    EXPECT_EQ(track.ListLines().size(), 10u);
}

// sentences.tsv that cannot be read is said once, however often the list is read.
TEST_F(SentenceTrackTest, AnUnreadableRecordingsFileIsSaidOnce) {
    ASSERT_EQ(mkdir(folder.File("sentences.tsv").c_str(), 0755), 0);
    EXPECT_TRUE(track.ReadRecordings(folder.Path()).empty());
    EXPECT_TRUE(track.ReadRecordings(folder.Path()).empty());
    EXPECT_EQ(view.lines,
              std::vector<std::string>{folder.File("sentences.tsv") +
                                       " を読めないため、文に分けた録音は表示しません。"});
}

// Six windows on one data folder, each cutting its own recording at the same moment, keep
// all six lines of sentences.tsv, round after round.
TEST(SentenceTrackFile, SixInstancesOnOneFolderLoseNoLine) {
    constexpr int kInstances = 6;
    constexpr int kRounds = 20;
    SentenceInputs read;
    RecordingOverview overview;
    ASSERT_FALSE(ReadSentenceRecording(LongFixture("long.wav"), read, overview).refused());
    for (int round = 0; round < kRounds; ++round) {
        TempFolder folder;
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kInstances; ++i) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(start[1]);
                char go = 0;
                const bool started = ::read(start[0], &go, 1) == 0; // all start at the close
                FakeSentenceView view;
                HandBackQueue queue;
                SentenceTrack track(view, queue.Poster());
                SentenceInputs inputs = read;
                inputs.name = "talk" + std::to_string(i);
                inputs.openedPath = "/m/talk" + std::to_string(i) + ".mp3";
                inputs.dataFolder = folder.Path();
                inputs.sources.transcriptFile = LongFixture("long.txt");
                const bool cut = started && track.Cut(inputs, overview);
                _exit(cut && !view.Logged(inputs.openedPath + " を練習帳に載せられませんでした。")
                          ? 0
                          : 1);
            }
            children.push_back(child);
        }
        close(start[0]);
        close(start[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        std::vector<SentenceRecording> recordings;
        ASSERT_EQ(ReadSentenceRecordings(folder.File("sentences.tsv"), recordings), kFileRead);
        ASSERT_EQ(recordings.size(), size_t(kInstances)) << "round " << round;
    }
}

} // namespace
