// Shadowing on the whole program against the local phrase site. SDL's disk driver feeds the
// capture from a raw 16-bit mono file at the model's rate (silence after its end) and takes
// the playback: the model fed back scores high, is saved and logged in the history and the
// status bar, drawn in the comparison view and played back, the device let go at its end; a
// higher or slower voice keeps its score; silence gets its message and is not kept; without a
// capture device one line says so; "||" ends a recording early while the status bar counts
// down.
#include "PlaybackFixture.h"

#include <dirent.h>
#include <wx/filename.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <regex>

#include "core/shadowing/ShadowMessages.h"
#include "core/analysis/CWorkMemory.h"
#include "core/phrase/ShiftJis.h"
#include "core/shadowing/ShadowSession.h"
#include "core/wave/CWavPara.h"
#include "gui/TakesDialog.h"
#include "session/ShadowCoach.h"
#include "AnalyzeToolRun.h"
#include "ModalDialogDriver.h"

namespace {

using TakesDriver = ModalDialogDriver<TakesDialog>;

const std::regex kScoreLine("一致度 (\\d+) / 100 \\(抑揚 (\\d+), リズム (\\d+), 強さ (\\d+)\\)");

class ShadowingTest : public PlaybackTest {
protected:
    void SetUp() override {
        setenv("SDL_DISKAUDIOFILEIN", folder.File("voice.raw").c_str(), 1);
        PlaybackTest::SetUp();
        rate = frame->m_wavePara->m_sampleFreq;
    }
    // The samples of the play range as the model plays them.
    std::vector<int16_t> ModelRange() {
        CWavPara& wave = *frame->m_wavePara;
        wave.refreshPlayBuffer();
        const int16_t* first = wave.m_playBuffer + wave.m_position + upper->m_playStart;
        return std::vector<int16_t>(first, first + upper->m_playLength);
    }
    void Feed(const std::vector<int16_t>& samples) {
        std::ofstream out(folder.File("voice.raw"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
    }
    // Records and waits for the line after the analysis: a score or why there is none.
    std::string RecordAndWait() {
        const int from = int(LogTexts(frame).size());
        SendCommand(ID_SHADOW_RECORD);
        return WaitForResult(from);
    }
    std::string WaitForResult(int from) {
        for (int waited = 0; waited < 60000; waited += 10) {
            const std::vector<std::string> lines = LogTexts(frame);
            for (int i = from; i < int(lines.size()); ++i)
                if (std::regex_match(lines[i], kScoreLine) || lines[i] == kShadowNoVoiceMessage ||
                    lines[i] == kShadowOtherSentenceMessage)
                    return lines[i];
            PumpEvents(10);
        }
        return "";
    }
    // Runs a shell command in the program folder, whose name holds quotes of its own.
    int RunInFolder(const std::string& command) {
        std::string quoted;
        for (char ch : folder.Path())
            quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
        return std::system(("cd '" + quoted + "' && " + command).c_str());
    }
    std::string RawFormat() {
        return " -t raw -r " + std::to_string(rate) + " -e signed -b 16 -c 1 ";
    }
    bool LoggedSince(int from, const std::string& prefix) {
        const std::vector<std::string> lines = LogTexts(frame);
        for (int i = from; i < int(lines.size()); ++i)
            if (lines[i].compare(0, prefix.size(), prefix) == 0)
                return true;
        return false;
    }
    std::vector<std::string> SavedRecordings() {
        std::vector<std::string> names;
        const std::string prefix = frame->m_phraseName.utf8_string() + ".shadow.";
        DIR* dir = opendir(folder.Path().c_str());
        while (dirent* entry = dir ? readdir(dir) : nullptr) {
            const std::string name = entry->d_name;
            if (name.compare(0, prefix.size(), prefix) == 0 && name.size() > 4 &&
                name.compare(name.size() - 4, 4, ".wav") == 0)
                names.push_back(name);
        }
        if (dir)
            closedir(dir);
        return names;
    }
    // Chooses the entry of the lower canvas's context menu with this label.
    bool ChooseFromPopup(const wxString& label) {
        myCanvasPanel* lower = frame->m_canvasPanel;
        std::unique_ptr<wxMenu> menu(lower->MakeAnalysisPopup());
        for (const wxMenuItem* item : menu->GetMenuItems()) {
            if (item->GetItemLabel() != label)
                continue;
            wxCommandEvent event(wxEVT_MENU, item->GetId());
            lower->GetEventHandler()->ProcessEvent(event);
            return true;
        }
        return false;
    }
    int CountColour(const wxColour& colour) {
        const wxImage image = frame->m_canvasPanel->m_camvasBitmap->ConvertToImage();
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (std::abs(image.GetRed(x, y) - colour.Red()) <= 8 &&
                    std::abs(image.GetGreen(x, y) - colour.Green()) <= 8 &&
                    std::abs(image.GetBlue(x, y) - colour.Blue()) <= 8)
                    ++count;
        return count;
    }
    // The model with its samples from cut on 4 semitones higher.
    void FeedWithHigherTail(const std::vector<int16_t>& model, int cut) {
        Feed(std::vector<int16_t>(model.begin() + cut, model.end()));
        ASSERT_EQ(
            RunInFolder("sox -D" + RawFormat() + "voice.raw" + RawFormat() + "tail.raw pitch 400"),
            0);
        std::vector<int16_t> voice(model.begin(), model.begin() + cut);
        const std::string tail = folder.Read("tail.raw");
        const int16_t* raised = reinterpret_cast<const int16_t*>(tail.data());
        voice.insert(voice.end(), raised, raised + tail.size() / 2);
        Feed(voice);
    }
    int rate = 0;
};

// The strings of the JSON array named key (the tool escapes only quotes, backslashes and
// control characters, which the lines do not hold).
std::vector<std::string> JsonStrings(const std::string& json, const std::string& key) {
    std::smatch array;
    if (!std::regex_search(json, array, std::regex("\"" + key + "\": \\[([^\\]]*)\\]")))
        return {"(no " + key + ")"};
    std::vector<std::string> strings;
    const std::string items = array[1];
    const std::regex item("\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(items.begin(), items.end(), item);
         it != std::sregex_iterator(); ++it)
        strings.push_back((*it)[1]);
    return strings;
}

std::string JsonValue(const std::string& json, const std::string& key) {
    std::smatch value;
    if (!std::regex_search(json, value, std::regex("\"" + key + "\": (\"[^\"]*\"|\\d+)")))
        return "(no " + key + ")";
    return value[1];
}

TEST_F(ShadowingTest, TheModelFedBackScoresHighIsSavedLoggedDrawnAndPlayedBack) {
    const std::vector<int16_t> model = ModelRange();
    ASSERT_GT(model.size(), size_t(rate));
    Feed(model);
    const std::string line = RecordAndWait();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, kScoreLine)) << line;
    std::printf("%s\n", line.c_str());
    EXPECT_GE(std::stoi(m[2]), 95);
    EXPECT_GE(std::stoi(m[3]), 95);
    EXPECT_GE(std::stoi(m[4]), 95);

    // The recording lasts the range x 1.5 + 1 s and is saved beside the phrase.
    const int recorded = RecordingSamplesFor(int(model.size()), rate);
    EXPECT_EQ(int(frame->Shadowing().OwnVoice().size()), recorded);
    const std::vector<std::string> saved = SavedRecordings();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(folder.Read(saved[0]).size(), 44 + 2 * size_t(recorded));
    const std::string history = folder.Read("history.tsv");
    const std::string tail =
        "\t" + frame->m_phraseName.utf8_string() + "\t" + std::string(m[1]) + "\t100\tshadowing\n";
    EXPECT_NE(history.find(tail), std::string::npos) << history;
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(kStatusScore).utf8_string(), line);

    // The lower canvas shows the comparison; the popup goes to the spectrogram and back.
    myCanvasPanel* lower = frame->m_canvasPanel;
    EXPECT_EQ(lower->m_viewKind, myCanvasPanel::kViewComparison);
    ASSERT_TRUE(ChooseFromPopup(wxS("スペクトログラム")));
    EXPECT_EQ(lower->m_viewKind, myCanvasPanel::kViewSpectrogram);
    EXPECT_EQ(CountColour(myCanvasPanel::LearnerCurveColour()), 0);
    ASSERT_TRUE(ChooseFromPopup(wxS("比較")));
    EXPECT_EQ(lower->m_viewKind, myCanvasPanel::kViewComparison);
    // The learner's curves cover the model's where they agree: the model shows around them.
    EXPECT_GT(CountColour(myCanvasPanel::ModelCurveColour()), 100);
    EXPECT_GT(CountColour(myCanvasPanel::LearnerCurveColour()), 300);

    // One's own voice reaches the driver (whose file starts anew with each play), and the
    // device is let go once it has played it.
    SendCommand(ID_PLAY_OWN_VOICE);
    ASSERT_TRUE(SoundPlayer::IsPlaying());
    ASSERT_TRUE(PumpUntil([] { return !SoundPlayer::IsPlaying(); }, 30000));
    // From the model's first sound on: the driver may write silence before the play starts.
    const auto sound = std::find_if(model.begin(), model.end(), [](int16_t v) { return v != 0; });
    ASSERT_LT(sound + 64, model.end());
    const std::vector<int16_t> played = AudioWrittenFrom(&*sound, 64);
    ASSERT_GE(played.size(), size_t(recorded - (sound - model.begin())));
    EXPECT_TRUE(std::equal(sound, model.end(), played.begin()));
}

// The model changed by sox as a learner would change it: the score that must hold.
TEST_F(ShadowingTest, AHigherVoiceKeepsTheIntonationASlowerOneTheRhythm) {
    const std::vector<int16_t> model = ModelRange();
    Feed(model);
    std::rename(folder.File("voice.raw").c_str(), folder.File("model.raw").c_str());
    struct Case {
        const char* effect;
        int group; // 2 intonation, 3 rhythm
        int atLeast;
    } cases[] = {{"pitch 400", 2, 85}, {"tempo 0.8", 3, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        const std::string command =
            "sox -D" + RawFormat() + "model.raw" + RawFormat() + "voice.raw " + c.effect;
        ASSERT_EQ(RunInFolder(command), 0) << command;
        const std::string line = RecordAndWait();
        std::printf("%s: %s\n", c.effect, line.c_str());
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, kScoreLine)) << line;
        EXPECT_GE(std::stoi(m[c.group]), c.atLeast);
    }
    // The last comparison, the model against its copy at 80 % tempo, is the docs' picture of
    // the comparison view (docs/images/shadowing-comparison.png is copied from out/).
    ASSERT_EQ(frame->m_canvasPanel->m_viewKind, myCanvasPanel::kViewComparison);
    wxFileName::Mkdir(SORVANTA_OUT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxImage picture = frame->m_canvasPanel->m_camvasBitmap->ConvertToImage();
    EXPECT_TRUE(picture.SaveFile(SORVANTA_OUT_DIR "/shadowing-comparison.png", wxBITMAP_TYPE_PNG));
}

// Another sentence in the model's voice: the content message, kept as a take, but no score in
// the status bar, the history or the comparison view.
TEST_F(ShadowingTest, ADifferentSentenceGetsTheContentMessageAndNoScore) {
    ASSERT_EQ(RunInFolder("espeak-ng -v en-us -w other.wav 'Could you give me a hand with "
                          "this?' && sox -D other.wav" +
                          RawFormat() + "voice.raw"),
              0);
    const int viewBefore = frame->m_canvasPanel->m_viewKind;
    const int from = int(LogTexts(frame).size());
    EXPECT_EQ(RecordAndWait(), kShadowOtherSentenceMessage);
    PumpEvents(100);
    const std::vector<std::string> lines = LogTexts(frame);
    for (int i = from; i < int(lines.size()); ++i)
        EXPECT_FALSE(std::regex_search(lines[i], kScoreLine)) << lines[i];
    EXPECT_FALSE(folder.Exists("history.tsv"));
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(kStatusScore).empty());
    EXPECT_EQ(frame->m_canvasPanel->m_viewKind, viewBefore);
    EXPECT_EQ(SavedRecordings().size(), 1u);
}

// The model cut after half of it: scored on the part said, and the advice comes right after
// the score line.
TEST_F(ShadowingTest, AHalfAttemptIsToldAfterItsScoreLine) {
    std::vector<int16_t> half = ModelRange();
    half.resize(half.size() / 2);
    Feed(half);
    const int from = int(LogTexts(frame).size());
    const std::string line = RecordAndWait();
    ASSERT_TRUE(std::regex_match(line, kScoreLine)) << line;
    ASSERT_TRUE(PumpUntil([&] { return LogIndex(kShadowIncompleteMessage, from) >= 0; }));
    const std::vector<std::string> lines = LogTexts(frame);
    const auto score = std::find(lines.begin() + from, lines.end(), line);
    ASSERT_NE(score + 1, lines.end());
    EXPECT_EQ(score[1], kShadowIncompleteMessage);
}

// The last word ("day.") said higher, the rest as the model: the log names it after the
// score, by its number while the script is hidden and by itself once it is shown.
TEST_F(ShadowingTest, AWordSaidTooHighIsNamedAfterTheScore) {
    ASSERT_TRUE(WaitForLog("語の位置を求めました。(5 語)"));
    const std::vector<int16_t> model = ModelRange();
    const int cut = frame->m_words->Spans().back().first - upper->m_playStart;
    ASSERT_GT(cut, 0);
    ASSERT_LT(cut, int(model.size()));
    FeedWithHigherTail(model, cut);
    for (const char* expected : {"抑揚のずれが大きい語: 5 語目 ↑", "抑揚のずれが大きい語: day ↑"}) {
        SCOPED_TRACE(expected);
        const int from = int(LogTexts(frame).size());
        ASSERT_TRUE(std::regex_match(RecordAndWait(), kScoreLine));
        ASSERT_TRUE(PumpUntil([&] { return LoggedSince(from, expected); }));
        SendCommand(ID_SHOW_SCRIPT);
    }
    // The comparison view draws the model's five words, with their texts once the script is shown.
    myCanvasPanel* lower = frame->m_canvasPanel;
    ASSERT_EQ(lower->m_viewKind, myCanvasPanel::kViewComparison);
    ASSERT_EQ(lower->m_comparisonWordTexts.size(), 5u);
    EXPECT_EQ(lower->m_comparisonWordTexts.back().utf8_string(), "day.");
    const int withWords = CountColour(myCanvasPanel::ComparisonWordColour());
    lower->SetComparisonWords({}, {});
    EXPECT_GT(withWords - CountColour(myCanvasPanel::ComparisonWordColour()), 5 * 50);
}

// The take the window saved, judged by the batch tool on the phrase's recording and script:
// the window's score line, advice and word lines are the tool's status, scores, advice and
// words.
TEST_F(ShadowingTest, TheBatchToolJudgesTheSavedTakeAsTheWindowDid) {
    ASSERT_TRUE(WaitForLog("語の位置を求めました。(5 語)"));
    SendCommand(ID_SHOW_SCRIPT); // the words by their text, as the tool names them
    const std::vector<int16_t> model = ModelRange();
    ASSERT_EQ(upper->m_playStart, 0);
    ASSERT_EQ(upper->m_playLength, frame->m_workPara->m_excutionSize) << "the whole recording";
    FeedWithHigherTail(model, frame->m_words->Spans().back().first);
    const int from = int(LogTexts(frame).size());
    const std::string line = RecordAndWait();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, kScoreLine)) << line;
    const std::vector<std::string> saved = SavedRecordings();
    ASSERT_EQ(saved.size(), 1u);
    // The lines after the score, up to the save's.
    const std::vector<std::string> lines = LogTexts(frame);
    const int score = LogIndex(line, from);
    const int save = LogIndex("録音を " + folder.File(saved[0]) + " に保存しました。", score);
    ASSERT_GT(save, score);
    const std::vector<std::string> told(lines.begin() + score + 1, lines.begin() + save);

    std::ofstream(folder.File("script.txt"), std::ios::binary) << ShiftJisToUtf8(frame->m_script);
    const std::string out = folder.File("tool");
    const std::string errors = folder.File("tool-errors.txt");
    ASSERT_EQ(RunAnalyzeTool({"--model", frame->m_wavPath.utf8_string(), "--take",
                              folder.File(saved[0]), "--script", folder.File("script.txt"), out},
                             errors),
              0)
        << folder.Read("tool-errors.txt");
    const std::string json = folder.Read("tool/shadowing.json");
    const std::vector<std::string> advice = JsonStrings(json, "advice");
    const std::vector<std::string> words = JsonStrings(json, "words");
    const bool half = !advice.empty() && advice[0] == kShadowIncompleteMessage;
    EXPECT_EQ(JsonValue(json, "status"), half ? "\"half\"" : "\"scored\"") << json;
    EXPECT_EQ(JsonValue(json, "overall"), m[1]) << json;
    EXPECT_EQ(JsonValue(json, "intonation"), m[2]) << json;
    EXPECT_EQ(JsonValue(json, "rhythm"), m[3]) << json;
    EXPECT_EQ(JsonValue(json, "intensity"), m[4]) << json;
    std::vector<std::string> toolLines = advice;
    toolLines.insert(toolLines.end(), words.begin(), words.end());
    EXPECT_EQ(toolLines, told) << json;
    EXPECT_NE(std::find(words.begin(), words.end(), "抑揚のずれが大きい語: day ↑"), words.end())
        << json;
    EXPECT_FALSE(folder.Read("tool/words.tsv").empty());
}

// What reaches the driver: the model's range, 500 ms of silence, then the take.
TEST_F(ShadowingTest, TheModelThenOneselfPlaysBothWithHalfASecondBetween) {
    const std::vector<int16_t> model = ModelRange();
    Feed(model);
    ASSERT_TRUE(std::regex_match(RecordAndWait(), kScoreLine));
    const std::vector<int16_t> take = frame->Shadowing().OwnVoice();
    SendCommand(ID_PLAY_MODEL_THEN_OWN);
    ASSERT_TRUE(SoundPlayer::IsPlaying());
    ASSERT_TRUE(PumpUntil([] { return !SoundPlayer::IsPlaying(); }, 30000));
    const auto sound = std::find_if(model.begin(), model.end(), [](int16_t v) { return v != 0; });
    const std::vector<int16_t> played = AudioWrittenFrom(&*sound, 64);
    const size_t modelRest = size_t(model.end() - sound);
    const size_t gap = size_t(rate / 2);
    ASSERT_GE(played.size(), modelRest + gap + take.size());
    EXPECT_TRUE(std::equal(sound, model.end(), played.begin()));
    EXPECT_TRUE(std::all_of(played.begin() + modelRest, played.begin() + modelRest + gap,
                            [](int16_t v) { return v == 0; }));
    EXPECT_TRUE(std::equal(take.begin(), take.end(), played.begin() + modelRest + gap));
}

TEST_F(ShadowingTest, SilenceGetsTheMessageAndIsNotKept) {
    Feed(std::vector<int16_t>(size_t(rate), 0));
    const int viewBefore = frame->m_canvasPanel->m_viewKind;
    const int from = int(LogTexts(frame).size());
    EXPECT_EQ(RecordAndWait(), kShadowNoVoiceMessage);
    PumpEvents(100);
    EXPECT_TRUE(LoggedSince(from, "声のない録音は保存しません。"));
    EXPECT_FALSE(LoggedSince(from, "録音を ")) << "no line of a saved file";
    EXPECT_TRUE(SavedRecordings().empty());
    EXPECT_FALSE(folder.Exists("history.tsv"));
    EXPECT_EQ(frame->m_canvasPanel->m_viewKind, viewBefore);
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(kStatusScore).empty());
}

TEST_F(ShadowingTest, StopEndsTheRecordingEarlyWhileTheStatusBarCountsDown) {
    setenv("SDL_DISKAUDIODELAY", "20", 1); // about 50 buffers a second: slower than real time
    Feed(ModelRange());
    const int from = int(LogTexts(frame).size());
    SendCommand(ID_SHADOW_RECORD);
    ASSERT_TRUE(frame->IsShadowRecording());
    PumpEvents(300);
    const std::string status = frame->GetStatusBar()->GetStatusText(0).utf8_string();
    EXPECT_EQ(status.rfind("録音中 あと ", 0), 0u) << status;
    SendCommand(ID_STOP);
    EXPECT_FALSE(frame->IsShadowRecording());
    EXPECT_TRUE(LoggedSince(from, "録音を終えました。"));
    EXPECT_LT(int(frame->Shadowing().OwnVoice().size()),
              RecordingSamplesFor(upper->m_playLength, rate));
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(0).empty());
    EXPECT_FALSE(WaitForResult(from).empty()); // analysed all the same
}

// The take belongs to the phrase it was recorded on: neither opening another recording nor a
// reload may take its place while the take is recorded (it was saved and scored under the
// other phrase's name).
TEST_F(ShadowingTest, WhileRecordingNoOtherPhraseIsOpened) {
    setenv("SDL_DISKAUDIODELAY", "20", 1); // slower than real time: the take lasts
    Feed(ModelRange());
    const wxString phrase = frame->m_phraseName;
    const std::string other = folder.File("other.wav");
    ASSERT_TRUE(wxCopyFile(frame->m_wavPath, wxString::FromUTF8(other)));
    const int from = int(LogTexts(frame).size());
    SendCommand(ID_SHADOW_RECORD);
    ASSERT_TRUE(frame->IsShadowRecording());

    EXPECT_FALSE(frame->OpenRecordingFile(wxString::FromUTF8(other)));
    EXPECT_EQ(LogTexts(frame).back(), "録音中のため " + other + " を開けませんでした。");
    wxCommandEvent reload(wxEVT_BUTTON, ID_RELOAD);
    frame->OnReload(reload);
    EXPECT_EQ(LogTexts(frame).back(), "録音中のため、再読込しませんでした。");
    EXPECT_EQ(frame->m_phraseName, phrase);
    EXPECT_TRUE(frame->IsShadowRecording());

    EXPECT_TRUE(std::regex_match(WaitForResult(from), kScoreLine));
    EXPECT_EQ(SavedRecordings().size(), 1u) << "saved under " << phrase;
}

TEST_F(ShadowingTest, WithoutACaptureDeviceOneLineAndNothingElse) {
    // The disk driver's capture device cannot be opened without its input file.
    setenv("SDL_DISKAUDIOFILEIN", folder.File("missing.raw").c_str(), 1);
    const int from = int(LogTexts(frame).size());
    const int viewBefore = frame->m_canvasPanel->m_viewKind;
    SendCommand(ID_SHADOW_RECORD);
    ASSERT_GE(WaitForLogMatch(frame, std::regex("録音デバイスを開けません。.*"), from), 0);
    EXPECT_EQ(LogMatchIndex(frame, std::regex("録音を.*"), from), -1) << "no take was started";
    EXPECT_FALSE(frame->IsShadowRecording());
    EXPECT_TRUE(frame->Shadowing().OwnVoice().empty());
    EXPECT_EQ(frame->m_canvasPanel->m_viewKind, viewBefore);
    EXPECT_TRUE(SavedRecordings().empty());
    // Playing one's own voice without a recording says so.
    SendCommand(ID_PLAY_OWN_VOICE);
    EXPECT_EQ(LogTexts(frame).back(),
              "再生できる録音がありません。先にシャドーイング録音をしてください。");
}

// Two takes listed newest first with their scores; deleting the newest removes its file, and
// playing the other makes it one's own voice, which reaches the driver.
TEST_F(ShadowingTest, TheTakesDialogListsPlaysAndDeletes) {
    const std::vector<int16_t> model = ModelRange();
    Feed(model);
    std::vector<std::string> scores;
    for (int i = 0; i < 2; ++i) {
        // Takes are named by the second they end in: the second take ends in a later one.
        const std::time_t before = std::time(nullptr);
        ASSERT_TRUE(PumpUntil([&] { return i == 0 || std::time(nullptr) > before; }, 3000));
        std::smatch m;
        const std::string line = RecordAndWait();
        ASSERT_TRUE(std::regex_match(line, m, kScoreLine)) << line;
        scores.push_back(m[1]);
        ASSERT_TRUE(PumpUntil([&] { return int(SavedRecordings().size()) == i + 1; }, 3000));
    }
    std::vector<std::string> files = SavedRecordings();
    std::sort(files.begin(), files.end());
    TakesDriver driver;
    std::vector<wxString> rows;
    driver.onShown = [&](TakesDialog* dialog) {
        for (int row = 0; row < dialog->m_list->GetItemCount(); ++row)
            rows.push_back(dialog->m_list->GetItemText(row, TakesDialog::kTimeColumn) + "|" +
                           dialog->m_list->GetItemText(row, TakesDialog::kScoreColumn));
        dialog->DeleteSelected(); // the newest, selected at the start
        dialog->PlaySelected();   // the older, selected now
        dialog->EndModal(wxID_CANCEL);
    };
    SendCommand(ID_SHADOW_TAKES);
    ASSERT_FALSE(driver.timedOut);
    ASSERT_EQ(rows.size(), 2u);
    const std::regex row("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\|(\\d+)");
    std::smatch m;
    const std::string newest = rows[0].utf8_string(), older = rows[1].utf8_string();
    ASSERT_TRUE(std::regex_match(newest, m, row)) << newest;
    EXPECT_EQ(m[1], scores[1]);
    ASSERT_TRUE(std::regex_match(older, m, row)) << older;
    EXPECT_EQ(m[1], scores[0]);
    EXPECT_GT(newest, older) << "newest first";
    EXPECT_EQ(SavedRecordings(), std::vector<std::string>{files[0]});
    EXPECT_EQ(frame->Shadowing().OwnVoiceFile(), files[0]);
    ASSERT_TRUE(PumpUntil([] { return !SoundPlayer::IsPlaying(); }, 30000));
    const auto sound = std::find_if(model.begin(), model.end(), [](int16_t v) { return v != 0; });
    const std::vector<int16_t> played = AudioWrittenFrom(&*sound, 64);
    ASSERT_GE(played.size(), size_t(model.end() - sound));
    EXPECT_TRUE(std::equal(sound, model.end(), played.begin()));
}

// "同時に録音": the model plays while the microphone records; what was captured before the
// model sounded is measured and taken off the take, which is scored.
TEST_F(ShadowingTest, RecordingWithTheModelPlaysItAndTakesOffTheLead) {
    // Both devices at about 50 buffers a second, so that the countdown's ticks see the model
    // start while the capture goes on.
    setenv("SDL_DISKAUDIODELAY", "20", 1);
    const std::vector<int16_t> model = ModelRange();
    Feed(model);
    wxCommandEvent check(wxEVT_MENU, ID_SHADOW_WITH_MODEL);
    check.SetInt(1);
    frame->GetEventHandler()->ProcessEvent(check);
    const int from = int(LogTexts(frame).size());
    const std::string line = RecordAndWait();
    EXPECT_TRUE(std::regex_match(line, kScoreLine)) << line;
    EXPECT_GE(LogIndex("録音を始めました。お手本と同時に話してください。", from), 0);
    const auto sound = std::find_if(model.begin(), model.end(), [](int16_t v) { return v != 0; });
    EXPECT_FALSE(AudioWrittenFrom(&*sound, 64).empty()) << "the model reached the speaker";
    ASSERT_GE(frame->Shadowing().CaptureLead(), 0);
    EXPECT_EQ(int(frame->Shadowing().OwnVoice().size()),
              RecordingSamplesFor(int(model.size()), rate) - frame->Shadowing().CaptureLead());
    const std::string lead =
        "お手本の再生までの " +
        std::to_string(int64_t(frame->Shadowing().CaptureLead()) * 1000 / rate) +
        " ms を録音から除きました。";
    EXPECT_GE(LogIndex(lead, from), 0) << lead;
}

} // namespace
