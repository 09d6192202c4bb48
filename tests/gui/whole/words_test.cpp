// The words of the day's phrase in the window: aligned after the analysis, a box per word on
// the waveform, Alt+→ / Alt+← and clicks on the boxes play exactly a word or a range of
// words, the dictation rule of the boxes' texts, the missed words played on their own through
// SDL's disk driver, the box under the play line, a new load dropping the alignment under way
// and a missing speech model.
#include "PlaybackFixture.h"

#include <algorithm>
#include <cstdlib>

#include "core/canvas/CanvasArithmetic.h"
#include "core/wave/CWavPara.h"
#include "core/words/WordSteps.h"
#include "gui/ShiftJisText.h"

namespace {

const std::string kAligned = "語の位置を求めました。(5 語)"; // "Let’s call it a day."
const std::string kNoModel = "語の位置を求める音声モデルが見つかりません。";

class WordsTest : public PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        ASSERT_TRUE(WaitForLog(kAligned));
        spans = frame->m_words->Spans();
        ASSERT_EQ(spans.size(), 5u);
        samples = frame->m_wavePara->m_playBuffer + frame->m_wavePara->m_position;
    }
    // Waits until the driver has been given `length` samples from `sound` on; stops the sound.
    std::vector<int16_t> Played(const int16_t* sound, size_t length) {
        for (int waited = 0; waited < 5000 && AudioWrittenFrom(sound, 64).size() < length;
             waited += 20)
            PumpEvents(20);
        frame->StopSound();
        return AudioWrittenFrom(sound, 64);
    }
    void ExpectWordsPlayed(int first, int last) {
        const int start = spans[first].first;
        const int length = spans[last].last - start + 1;
        EXPECT_EQ(upper->m_playStart, start);
        EXPECT_EQ(upper->m_playLength, length);
        const std::vector<int16_t> written = Played(samples + start, size_t(length));
        ASSERT_GE(written.size(), size_t(length));
        EXPECT_TRUE(std::equal(written.begin(), written.begin() + length, samples + start));
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const wxString& t : upper->m_wordTexts)
            texts.push_back(t.utf8_string());
        return texts;
    }
    void Check(const char* dictation) {
        frame->m_decttext->SetValue(wxString::FromUTF8(dictation));
        SendCommand(ID_CHECK_DICTATION);
    }
    std::vector<WordSpan> spans;
    const int16_t* samples = nullptr;
};

TEST_F(WordsTest, EveryWordHasABoxAndAltArrowsPlayOneWordAfterTheOther) {
    EXPECT_EQ(upper->m_wordSpans.size(), 5u);
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_LE(spans[i].first, spans[i].last);
        EXPECT_LT(spans[i].last, upper->m_waveCount);
        if (i > 0) {
            EXPECT_GT(spans[i].first, spans[i - 1].last);
        }
    }
    const struct {
        int command;
        int word;
    } steps[] = {{ID_NEXT_WORD, 0},     {ID_NEXT_WORD, 1},     {ID_NEXT_WORD, 2},
                 {ID_PREVIOUS_WORD, 1}, {ID_PREVIOUS_WORD, 0}, {ID_PREVIOUS_WORD, 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.word);
        SendCommand(step.command);
        ExpectWordsPlayed(step.word, step.word);
    }
    SetRange(0, 1000); // a range chosen with the mouse: no word range any more
    SendCommand(ID_PREVIOUS_WORD);
    ExpectWordsPlayed(4, 4);

    wxMenuBar* bar = frame->GetMenuBar();
    const struct {
        int id;
        const char* label;
        int key, flags;
    } items[] = {{ID_NEXT_WORD, "次の語を再生", WXK_RIGHT, wxACCEL_ALT},
                 {ID_PREVIOUS_WORD, "前の語を再生", WXK_LEFT, wxACCEL_ALT},
                 {ID_MISSED_WORDS, "聞き逃した語を再生", 'M', wxACCEL_CTRL}};
    for (const auto& item : items) {
        const wxMenuItem* found = bar->FindItem(item.id);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->GetItemLabelText().utf8_string(), item.label);
        std::unique_ptr<wxAcceleratorEntry> accel(found->GetAccel());
        ASSERT_TRUE(accel);
        EXPECT_EQ(accel->GetKeyCode(), item.key);
        EXPECT_EQ(accel->GetFlags(), item.flags);
    }
}

TEST_F(WordsTest, AClickOnABoxPlaysItsWordAndShiftClickARangeOfWords) {
    const int row = upper->GetClientSize().y - 2 - myCanvasPanel::kWordStripHeight / 2;
    const int width = upper->m_camvasBitmap->GetWidth();
    auto press = [&](int word, bool shift) {
        const int middle = (spans[word].first + spans[word].last) / 2;
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetPosition(wxPoint(PlayLineColumn(middle, width, upper->m_waveCount), row));
        event.SetShiftDown(shift);
        upper->GetEventHandler()->ProcessEvent(event);
    };
    press(1, false);
    ExpectWordsPlayed(1, 1);
    press(3, true);
    ExpectWordsPlayed(1, 3);
    press(0, true); // back from the first word chosen
    ExpectWordsPlayed(0, 1);
}

TEST_F(WordsTest, InDictationTheBoxesSayNothingBeforeTheScriptOrTheCheck) {
    ASSERT_EQ(frame->m_hearingOrDictChoice->GetSelection(), 0);
    const std::vector<std::string> empty(5);
    EXPECT_EQ(BoxTexts(), empty);
    SendCommand(ID_SHOW_SCRIPT);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Let’s", "call", "it", "a", "day."}));
    SendCommand(ID_SHOW_TRANSLATION);
    EXPECT_EQ(BoxTexts(), empty);
    SendCommand(ID_HIDE_SCRIPT);
    EXPECT_EQ(BoxTexts(), empty);
    Check("call day");
    // What the check line says: written-out words, the missed ones a hyphen per byte (the
    // curly apostrophe is two bytes of Shift_JIS).
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"------", "call", "--", "-", "day."}));
    EXPECT_EQ(upper->m_wordMissed, (std::vector<bool>{true, false, true, true, false}));
}

TEST_F(WordsTest, MissedWordsPlayOnTheirOwnWithSoundAroundAndSilenceBetween) {
    SendCommand(ID_MISSED_WORDS);
    EXPECT_EQ(LogTexts(frame).back(), "先に書き取りを確認してください。");
    Check("let's call it a day");
    SendCommand(ID_MISSED_WORDS);
    EXPECT_EQ(LogTexts(frame).back(), "聞き逃した語はありません。");

    Check("call day");
    SendCommand(ID_MISSED_WORDS);
    EXPECT_EQ(LogTexts(frame).back(), "聞き逃した語を再生します。(3 語)");
    // Words 0, 2 and 3, each with 150 ms either side (inside the recording), 700 ms between.
    const int rate = frame->m_wavePara->m_sampleFreq;
    const int count = frame->m_wavePara->m_length;
    const int margin = rate * 150 / 1000, gap = rate * 700 / 1000;
    std::vector<int16_t> expected;
    for (const int word : {0, 2, 3}) {
        if (!expected.empty())
            expected.insert(expected.end(), size_t(gap), 0);
        const int from = std::max(0, spans[word].first - margin);
        const int to = std::min(count - 1, spans[word].last + margin);
        expected.insert(expected.end(), samples + from, samples + to + 1);
    }
    // The driver writes silence before the device starts: find the sound by its first
    // non-silent samples.
    const size_t lead =
        size_t(std::find_if(expected.begin(), expected.end(), [](int16_t s) { return s != 0; }) -
               expected.begin());
    const std::vector<int16_t> written = Played(expected.data() + lead, expected.size() - lead);
    ASSERT_GE(written.size(), expected.size() - lead);
    EXPECT_TRUE(std::equal(expected.begin() + long(lead), expected.end(), written.begin()));
}

TEST_F(WordsTest, TheBoxUnderThePlayLineIsLitWhilePlaying) {
    SendCommand(ID_LOOP_PLAY); // the word again and again, so that ticks find it playing
    SendCommand(ID_NEXT_WORD);
    SendCommand(ID_NEXT_WORD);
    frame->m_refreshTimer->Stop();
    frame->m_refreshTimerStreamPlay->Stop();
    EXPECT_TRUE(PumpUntil([&] {
        Tick();
        return upper->m_lineWord == 1;
    }));
    frame->StopSound();
    EXPECT_EQ(upper->m_lineWord, -1);
    SendCommand(ID_LOOP_PLAY);
}

TEST_F(WordsTest, ANewLoadDropsTheAlignmentUnderWay) {
    const size_t before = LogTexts(frame).size();
    frame->StartWordAlignment();
    LoadFile(SORVANTA_TEST_DATA "/tone_440.wav"); // before the worker can report
    EXPECT_TRUE(PumpUntil([&] { return !frame->m_words->Busy(); }));
    PumpEvents(50);
    EXPECT_EQ(LogIndex(kAligned, int(before)), -1);
    EXPECT_TRUE(frame->m_words->Spans().empty());
    EXPECT_TRUE(upper->m_wordSpans.empty());
    SendCommand(ID_NEXT_WORD);
    EXPECT_EQ(LogTexts(frame).back(), "語の位置がわからないため、語ごとに再生できません。");
}

class NoSpeechModelTest : public WholeProgramTest {
protected:
    void SetUp() override {
        setenv("SORVANTA_SPEECH_MODEL", "/nonexistent/speech-model", 1);
        WholeProgramTest::SetUp();
    }
    void TearDown() override {
        WholeProgramTest::TearDown();
        unsetenv("SORVANTA_SPEECH_MODEL");
    }
};

TEST_F(NoSpeechModelTest, TheProgramWorksAsBeforeAndSaysSoOnce) {
    StartUpAndWait();
    EXPECT_GE(LogIndex(kNoModel), 0);
    const size_t lines = LogTexts(frame).size();
    frame->StopSound();
    frame->startRun(); // the analysis again: no second line
    ASSERT_TRUE(WaitForLog(kRunFinished, 30000, int(lines)));
    PumpEvents(100);
    const std::vector<std::string> log = LogTexts(frame);
    EXPECT_EQ(std::count(log.begin(), log.end(), kNoModel), 1);
    EXPECT_TRUE(frame->m_words->Spans().empty());
    EXPECT_FALSE(AudioWritten().empty()) << "the run's end still plays the phrase";
}

} // namespace
