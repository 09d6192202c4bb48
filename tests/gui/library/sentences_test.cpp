// A long recording with its transcript or subtitles, sentence by sentence: the segment moves
// to each sentence, what reaches the audio driver is that sentence of the file, the history
// keeps scores per sentence and the next opening resumes at the last one practised; the
// practice list shows the recording as one row that opens there, and "今日の復習" opens a due
// sentence and moves on after its exercise.
#include "AnalyzeToolRun.h"
#include "OwnMaterialFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/phrase/ShiftJis.h"
#include "core/wave/CWavPara.h"
#include "gui/OverviewBar.h"
#include "gui/frame/MyFrame.h"
#include "GuiTestUtil.h"
#include "HistoryLines.h"
#include "ModalDialogDriver.h"
#include "gui/LibraryDialog.h"
#include "session/SentenceTrack.h"

#include "gui/SentenceListDialog.h"
#include <wx/uiaction.h>

namespace {

std::string longFixture(const std::string& name) {
    return std::string(SORVANTA_LONG_FIXTURES) + "/" + name;
}

// Start and end (seconds) of each known sentence.
std::vector<std::pair<double, double>> knownTimes() {
    std::ifstream in(longFixture("long.tsv"));
    std::vector<std::pair<double, double>> times;
    double start = 0, end = 0;
    std::string text;
    while (in >> start >> end && std::getline(in, text))
        times.push_back({start, end});
    return times;
}

std::vector<int16_t> fileSamples(const std::string& wav) {
    std::ifstream in(wav, std::ios::binary);
    in.seekg(44);
    std::vector<int16_t> samples;
    int16_t s = 0;
    while (in.read(reinterpret_cast<char*>(&s), 2))
        samples.push_back(s);
    return samples;
}

class SentencesTest : public OwnMaterialTest {
protected:
    // The fixture recording as "news.wav" in the learner's folder, with the text files given.
    std::string CopyRecording(const std::vector<std::string>& extensions) {
        std::filesystem::copy_file(longFixture("long.wav"), Own("news.wav"));
        for (const std::string& extension : extensions)
            std::filesystem::copy_file(longFixture("long" + extension), Own("news" + extension));
        return Own("news.wav");
    }
    bool Command(int id, const std::string& line) {
        const int from = int(LogTexts(frame).size());
        Press(id, wxEVT_MENU);
        return WaitForLog(line, 30000, from) && WaitForLog(kRunFinished, 30000, from);
    }
    // The sentence's segment starts a margin before it, and the driver is given its samples.
    void ExpectSentencePlayed(int index) {
        const auto known = knownTimes();
        const int rate = frame->m_wavePara->m_sampleFreq;
        EXPECT_NEAR(frame->m_wavePara->m_fileOffset, (known[index].first - 0.25) * rate,
                    0.12 * rate);
        const std::vector<int16_t> source = fileSamples(Own("news.wav"));
        const size_t speech = size_t(known[index].first * rate) + 2000;
        const int n = 4000;
        ASSERT_TRUE(WaitForAudio(&source[speech], n));
        const std::vector<int16_t> played = AudioWrittenFrom(&source[speech], n);
        EXPECT_TRUE(
            std::equal(source.begin() + speech, source.begin() + speech + n, played.begin()));
    }
    bool WaitForAudio(const int16_t* sound, int n) {
        for (int waited = 0; waited < 20000; waited += 20) {
            if (AudioWrittenFrom(sound, n).size() >= size_t(n))
                return true;
            PumpEvents(20);
        }
        return false;
    }
};

TEST_F(SentencesTest, TranscriptSentencesNextPreviousOverviewAndHistory) {
    ASSERT_TRUE(OpenAndWait(CopyRecording({".txt"})));
    EXPECT_GE(LogIndex("文に分けました。(10 文)"), 0);
    EXPECT_GE(LogIndex("文 1 / 10"), 0);
    EXPECT_EQ(ShiftJisToUtf8(frame->m_script), "Good morning, and welcome to the evening news.");
    EXPECT_TRUE(frame->m_overviewBar->IsShown());
    ExpectSentencePlayed(0);

    ASSERT_TRUE(Command(ID_NEXT_SENTENCE, "文 2 / 10"));
    EXPECT_EQ(ShiftJisToUtf8(frame->m_script),
              "Mr. Brown met the U.S. delegation in Geneva today.");
    ExpectSentencePlayed(1);
    ASSERT_TRUE(Command(ID_NEXT_SENTENCE, "文 3 / 10"));
    ASSERT_TRUE(Command(ID_PREVIOUS_SENTENCE, "文 2 / 10"));
    ExpectSentencePlayed(1);

    // A click on the overview bar at sentence 7's time opens it.
    const int from = int(LogTexts(frame).size());
    const auto known = knownTimes();
    const int width = frame->m_overviewBar->GetClientSize().GetWidth();
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.m_x = int(width * (known[6].first + 0.5) / frame->m_sentenceTrack->Overview().Seconds());
    frame->m_overviewBar->GetEventHandler()->ProcessEvent(click);
    ASSERT_TRUE(WaitForLog("文 7 / 10", 30000, from));
    ASSERT_TRUE(WaitForLog(kRunFinished, 30000, from));
    ExpectSentencePlayed(6);

    // The dictation's score goes under the sentence's key; the list shows it and the text.
    frame->m_decttext->SetValue("Dr. Lee");
    Press(ID_CHECK_DICTATION_BUTTON);
    EXPECT_NE(folder.Read("history.tsv").find("\tnews#7\t"), std::string::npos);
    const wxArrayString lines = frame->SentenceListLines();
    ASSERT_EQ(lines.size(), 10u);
    const std::string seventh = "7  0:" + std::to_string(int(known[6].first)) + "  Dr. Lee expects";
    EXPECT_EQ(lines[6].utf8_string().rfind(seventh, 0), 0u) << lines[6];
    EXPECT_NE(lines[6].Find(wxS("書き取り")), wxNOT_FOUND);
    EXPECT_EQ(lines[1].utf8_string(), "2  0:0" + std::to_string(int(known[1].first)));

    // Saving writes that sentence only, under "<name>-K".
    Press(ID_SAVE, wxEVT_MENU);
    const std::vector<int16_t> saved = fileSamples(folder.File("news-7.wav"));
    EXPECT_EQ(int(saved.size()), frame->m_wavePara->m_length);
    EXPECT_TRUE(std::filesystem::exists(folder.File("news-7.ScrTrn")));

    // Opened again, the recording resumes at the sentence last practised.
    const int again = int(LogTexts(frame).size());
    ASSERT_TRUE(OpenAndWait(Own("news.wav")));
    EXPECT_GE(LogIndex("文 7 / 10", again), 0);
}

TEST_F(SentencesTest, SubtitlesGiveTheSentencesAndBadTimesAreReported) {
    CopyRecording({".srt"});
    ASSERT_TRUE(OpenAndWait(Own("news.wav")));
    EXPECT_GE(LogIndex("文に分けました。(10 文)"), 0);
    // The subtitles are named as the sentences' source: the recording is not one without text.
    EXPECT_GE(LogIndex(Own("news.srt") + " の字幕を文に使います。"), 0);
    EXPECT_LT(LogIndex("この録音にはスクリプトがありません。"), 0);
    ASSERT_TRUE(Command(ID_NEXT_SENTENCE, "文 2 / 10"));
    ExpectSentencePlayed(1);

    // Overlapping cues: reported with the cue's number; their texts are still used.
    Write("news.srt", "1\n00:00:00,500 --> 00:00:05,000\nOne sentence.\n\n"
                      "2\n00:00:04,000 --> 00:00:09,000\nAnother one here.\n");
    const int from = int(LogTexts(frame).size());
    ASSERT_TRUE(OpenAndWait(Own("news.wav")));
    EXPECT_GE(LogIndex(Own("news.srt") +
                           " の 2 番目の字幕の時刻が正しくないため、時刻は使いませんでした。",
                       from),
              0);
    EXPECT_GE(LogIndex("文字起こしと音声が一致しないため、間の取り方で文に分けました。", from), 0);
    EXPECT_GE(LogIndex("文に分けました。(10 文)", from), 0);
}

// SubRip cues of the known sentences, each `late` seconds after its sentence.
std::string lateSubtitles(double late) {
    std::ifstream in(longFixture("long.tsv"));
    std::string srt;
    double start = 0, end = 0;
    std::string text;
    for (int n = 1; in >> start >> end && std::getline(in, text); ++n) {
        auto stamp = [](double t) {
            const int ms = int(t * 1000 + 0.5);
            return wxString::Format("00:%02d:%02d,%03d", ms / 60000, ms / 1000 % 60, ms % 1000)
                .utf8_string();
        };
        srt += std::to_string(n) + "\n" + stamp(start + late) + " --> " + stamp(end + late) + "\n" +
               text.substr(1) + "\n\n";
    }
    return srt;
}

// Subtitles a second late: the sentences are used at once, the aligner's times replace them
// in the background, and "文の一覧" opens the sentence chosen (Enter on its row) where it really
// is.
TEST_F(SentencesTest, LateSubtitlesAreCorrectedAndTheListOpensTheChosenSentence) {
    CopyRecording({});
    Write("news.srt", lateSubtitles(1.0));
    ASSERT_TRUE(OpenAndWait(Own("news.wav")));
    EXPECT_GE(LogIndex("文に分けました。(10 文)"), 0);
    ASSERT_TRUE(WaitForLog("文の区切りを音声に合わせました。", 60000, 0));
    EXPECT_NEAR(frame->m_sentenceTrack->At(4).start, knownTimes()[4].first, 0.15);

    ModalDialogDriver<SentenceListDialog> driver;
    driver.onShown = [](SentenceListDialog* dialog) {
        dialog->SetSelection(4);
        // What Enter or a double click on the row gives.
        wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, dialog->m_list->GetId());
        activated.SetEventObject(dialog->m_list);
        activated.m_itemIndex = 4;
        dialog->m_list->GetEventHandler()->ProcessEvent(activated);
    };
    ASSERT_TRUE(Command(ID_SENTENCE_LIST, "文 5 / 10"));
    EXPECT_FALSE(driver.timedOut);
    ExpectSentencePlayed(4);
}

// The batch tool gives, for the recording and its transcript, the sentences the window
// practises once the aligner has placed them: the same texts, times and how they were found.
TEST_F(SentencesTest, TheBatchToolWritesTheSentencesTheWindowPractises) {
    ASSERT_TRUE(OpenAndWait(CopyRecording({".txt"})));
    ASSERT_TRUE(WaitForLog("文の区切りを音声に合わせました。", 120000, 0));
    const std::string out = Own("analysis");
    ASSERT_EQ(
        RunAnalyzeTool({"--transcript", Own("news.txt"), Own("news.wav"), out}, Own("errors.txt")),
        0)
        << Read(Own("errors.txt"));
    std::istringstream rows(Read(out + "/sentence_times.tsv"));
    const SentenceTrack& window = *frame->m_sentenceTrack;
    ASSERT_EQ(window.Count(), 10);
    int count = 0;
    for (std::string row; std::getline(rows, row); ++count) {
        SCOPED_TRACE(row);
        ASSERT_LT(count, window.Count());
        std::istringstream fields(row);
        int number = 0;
        double start = 0, end = 0;
        std::string timing, text;
        fields >> number >> start >> end >> timing;
        fields.get();
        std::getline(fields, text);
        EXPECT_EQ(number, count + 1);
        EXPECT_NEAR(start, window.At(count).start, 0.0005);
        EXPECT_NEAR(end, window.At(count).end, 0.0005);
        EXPECT_EQ(timing, SentenceTimingName(window.Timing(count)));
        EXPECT_EQ(text, window.At(count).text);
    }
    EXPECT_EQ(count, window.Count());
    EXPECT_EQ(SentenceTimingName(window.Timing(4)), std::string("aligned"));
}

// The practice list has the recording once, with its sentences and how many were practised,
// beside a saved phrase; Enter on its row opens it at the sentence last practised.
TEST_F(SentencesTest, TheLibraryListsTheRecordingOnceAndOpensItAtTheLastSentence) {
    ASSERT_TRUE(OpenAndWait(CopyRecording({".txt"})));
    EXPECT_EQ(folder.Read("sentences.tsv"), "news\t10\t" + Own("news.wav") + "\n");
    folder.Write("hello.wav", Read(SpeechWav()));
    folder.Write("hello.ScrTrn", Utf8ToShiftJis("Hello there.\r\n訳。\r\n0\r\n"));
    folder.Write("history.tsv", Line(DaysAgo(5), "news#2", 5, 5, "dictation") +
                                    Line(DaysAgo(3), "hello", 5, 5, "dictation") +
                                    Line(DaysAgo(2), "news#4", 2, 5, "dictation") +
                                    Line(DaysAgo(2, "20:10:00"), "news#2", 1, 5, "dictation"));

    std::vector<std::string> names, due;
    ModalDialogDriver<LibraryDialog> driver;
    driver.onShown = [&](LibraryDialog* dialog) {
        for (int row = 0; row < dialog->m_list->GetItemCount(); ++row) {
            names.push_back(
                dialog->m_list->GetItemText(row, LibraryDialog::kNameColumn).utf8_string());
            due.push_back(
                dialog->m_list->GetItemText(row, LibraryDialog::kDueColumn).utf8_string());
        }
        if (names.size() != 2) {
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        dialog->m_list->SetItemState(1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        dialog->Raise();
        dialog->m_list->SetFocus();
        PumpEvents(200);
        wxUIActionSimulator().Char(WXK_RETURN);
    };
    const int from = int(LogTexts(frame).size());
    Press(ID_LIBRARY, wxEVT_MENU);
    EXPECT_FALSE(driver.timedOut);
    // hello: due 2 days ago; news: the earliest of its sentences, news#2 failed 2 days ago.
    EXPECT_EQ(names, (std::vector<std::string>{"hello", "news（10 文中 2 文を練習）"}));
    EXPECT_EQ(due, (std::vector<std::string>{MonthDay(-2) + "（2日遅れ）",
                                             MonthDay(-1) + "（1日遅れ）"}));
    ASSERT_TRUE(WaitForLog("文 2 / 10", 30000, from));
    ASSERT_TRUE(WaitForLog(kRunFinished, 30000, from));
    EXPECT_GE(LogIndex(Own("news.wav") + " を開きます。", from), 0);
    ExpectSentencePlayed(1);
}

// A due sentence opens at that sentence, from another recording or within the current one,
// and its dictation brings the next due one.
TEST_F(SentencesTest, ReviewTodayOpensTheDueSentencesOneAfterAnother) {
    ASSERT_TRUE(OpenAndWait(CopyRecording({".txt"}))); // known to the program from now on
    std::filesystem::copy_file(SpeechWav(), Own("other.wav"));
    ASSERT_TRUE(OpenAndWait(Own("other.wav")));
    folder.Write("history.tsv", Line(DaysAgo(10), "news#6", 5, 5, "dictation") + // due 9 days ago
                                    Line(DaysAgo(4), "news#3", 5, 5, "dictation")); // 3 days ago
    auto reviewsLeft = [this] {
        return frame->GetStatusBar()->GetStatusText(kStatusReview).utf8_string();
    };

    ASSERT_TRUE(Command(ID_REVIEW_TODAY, "文 6 / 10"));
    EXPECT_EQ(frame->m_phraseName, "news");
    EXPECT_EQ(reviewsLeft(), "復習 残り 2");
    ExpectSentencePlayed(5);

    // The checked result stays until the learner moves on.
    int from = int(LogTexts(frame).size());
    frame->m_decttext->SetValue("nothing like it");
    Press(ID_CHECK_DICTATION_BUTTON);
    ASSERT_TRUE(WaitForLog("Enter か Ctrl+T で次の復習に進みます。", 30000, from));
    EXPECT_EQ(frame->m_phraseName, "news");
    ASSERT_TRUE(Command(ID_REVIEW_TODAY, "文 3 / 10"));
    EXPECT_EQ(frame->m_decttext->GetValue(), ""); // the last answer was sentence 6's
    EXPECT_EQ(reviewsLeft(), "復習 残り 1");
    EXPECT_NE(folder.Read("history.tsv").find("\tnews#6\t0\t"), std::string::npos);
    ExpectSentencePlayed(2);

    // Both failed today: due again tomorrow.
    from = int(LogTexts(frame).size());
    frame->m_decttext->SetValue("nothing like it");
    Press(ID_CHECK_DICTATION_BUTTON);
    ASSERT_TRUE(WaitForLog("Enter か Ctrl+T で次の復習に進みます。", 30000, from));
    Press(ID_REVIEW_TODAY, wxEVT_MENU);
    ASSERT_TRUE(WaitForLog("今日の復習はありません。次は" + MonthDay(1) + "です。", 30000, from));
    EXPECT_NE(folder.Read("history.tsv").find("\tnews#3\t0\t"), std::string::npos);
}

} // namespace

namespace {

// "文の一覧" of 550,000 sentences asks only for the lines it shows, so that it opens at once;
// the chosen line is the one selected and shown.
TEST(SentenceListDialogTest, HalfAMillionSentencesAskOnlyForTheLinesShown) {
    constexpr int kCount = 550000;
    int asked = 0;
    SentenceListDialog dialog(nullptr, kCount, [&asked](int index) {
        ++asked;
        return wxString::Format("%d", index + 1);
    });
    dialog.SetSelection(kCount - 1);
    dialog.Show();
    PumpEvents();
    EXPECT_EQ(dialog.GetTitle(), wxS("文の一覧"));
    EXPECT_EQ(dialog.m_list->GetItemCount(), kCount);
    EXPECT_EQ(dialog.GetSelection(), kCount - 1);
    EXPECT_EQ(dialog.m_list->GetItemText(kCount - 1), "550000");
    EXPECT_LT(asked, 1000);
    dialog.Hide();
}

} // namespace
