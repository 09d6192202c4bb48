// Bad input for opening: each case gives its clear log line, leaves the current phrase whole
// (also for a recording the reader refuses: playable, savable, scored under its own name)
// and changes no file of the program folder.
#include "OwnMaterialFixture.h"

#include <sys/stat.h>

#include <functional>

#include "core/analysis/CWorkMemory.h"
#include "gui/canvas/myCanvasPanel.h"
#include "gui/frame/MyFrame.h"
#include "GuiTestUtil.h"

namespace {

std::string WavWithExtraChunk() {
    // "RIFF", size, "WAVE", then a "LIST" chunk where the reader expects "fmt ".
    return std::string("RIFF\x2c\x00\x00\x00WAVELIST\x04\x00\x00\x00INFO", 24) +
           std::string(20, '\0');
}

class BadInputTest : public OwnMaterialTest {
public:
    // For the cases' lambdas.
    using OwnMaterialTest::Own;
    using OwnMaterialTest::Read;
    using OwnMaterialTest::Sox;
    using OwnMaterialTest::SpeechWav;
    using OwnMaterialTest::Write;
};

struct BadInput {
    const char* what;
    // make builds the case's input in the learner's folder before the snapshot is taken, so only
    // the open itself is judged.
    std::function<std::string(BadInputTest&)> make; // returns the path to open
    // After "<path> を開きます。"; "%p" stands for the path, "%o" for the learner's folder.
    std::vector<std::string> lines;
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // Only the first occurrence is replaced; each expected line holds %p or %o at most once.
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_F(BadInputTest, EachGivesItsLineAndChangesNothing) {
    // The day's files exist before every snapshot, so any write to them during an open would show
    // as a difference.
    WriteDaysFiles();
    const std::string good = Write("good.wav", Read(SpeechWav()));
    Write("good.txt", "A good one.\n良いもの。\n");
    // Every case compares against this phrase, so the test stops here if it cannot be opened.
    ASSERT_TRUE(OpenAndWait(good));
    frame->StopSound();

    // 5000 bytes on one line exceeds the 4096-byte limit the expected message names.
    const std::string longLine(5000, 'x');
    const BadInput cases[] = {
        {
            "missing",
            [](BadInputTest& t) { return t.Own("missing.wav"); },
            {"%p が見つかりません。"},
        },
        {
            "a folder",
            [](BadInputTest& t) {
                mkdir(t.Own("folder.wav").c_str(), 0755);
                return t.Own("folder.wav");
            },
            {"%p を読めませんでした。"},
        },
        {
            "not audio",
            [](BadInputTest& t) { return t.Write("notes.wav", "Dear diary,\n"); },
            {"%p はWAVでもMP3でもないため開きませんでした。"},
        },
        {
            "MP3 the decoder refuses",
            [](BadInputTest& t) { return t.Write("broken.mp3", "ID3 but nothing else"); },
            {"音声ファイルのデコードができませんでした"},
        },
        {
            "script that is not text",
            [](BadInputTest& t) {
                // Script cases pair a valid copy of the speech WAV with a bad script of the same
                // stem, so the refusal names the script under the learner's folder (%o).
                t.Write("s1.txt", std::string("\x00\x01\x02\x03", 4));
                return t.Write("s1.wav", t.Read(t.SpeechWav()));
            },
            {"%os1.txt はテキストではないため開きませんでした。"},
        },
        {
            "script neither UTF-8 nor Shift_JIS",
            [](BadInputTest& t) {
                // A lone 0xE9 followed by a newline is invalid in UTF-8, and the newline is not a
                // valid Shift_JIS second byte.
                t.Write("s3.txt", "caf\xE9\n");
                return t.Write("s3.wav", t.Read(t.SpeechWav()));
            },
            {"%os3.txt は UTF-8 でも Shift_JIS でもないため開きませんでした。"},
        },
        {
            "script line too long",
            [&](BadInputTest& t) {
                t.Write("s2.ScrTrn", longLine + "\r\nt\r\n0\r\n");
                return t.Write("s2.wav", t.Read(t.SpeechWav()));
            },
            {"%os2.ScrTrn には 4096 バイトを超える行があるため開きませんでした。"},
        },
        {
            "a FIFO as the recording",
            [](BadInputTest& t) {
                // A FIFO with a .wav name is not a regular file, and the open must refuse it by
                // that rule.
                mkfifo(t.Own("fifo.wav").c_str(), 0644);
                return t.Own("fifo.wav");
            },
            {"%p は通常のファイルではないため開きませんでした。"},
        },
        {
            "a FIFO as its txt",
            [](BadInputTest& t) {
                mkfifo(t.Own("s4.txt").c_str(), 0644);
                return t.Write("s4.wav", t.Read(t.SpeechWav()));
            },
            {"%os4.txt は通常のファイルではないため開きませんでした。"},
        },
        {
            "name saving refuses",
            [](BadInputTest& t) { return t.Write("tab\there.wav", t.Read(t.SpeechWav())); },
            {"%p は保存に使えないファイル名のため開きませんでした。"},
        },
        {
            "24 bits (reader result 5)",
            [](BadInputTest& t) {
                // 24-bit samples; the case name gives the reader's result number for this refusal.
                return t.Sox("deep.wav", "-r 16000 -b 24 -c 1", "synth 1 sine 300");
            },
            {"%p を読み込みます。", "ファイルの読み込みに失敗しました。",
             "wavファイルの量子化数は16になるようにしてください。"},
        },
        {
            "3 channels (reader result 4)",
            [](BadInputTest& t) {
                return t.Sox("wide.wav", "-r 16000 -b 16 -c 3", "synth 1 sine 300");
            },
            {"%p を読み込みます。", "ファイルの読み込みに失敗しました。",
             "wavファイルのチャンネル数は1か2になるようにしてください。"},
        },
        {
            "extra chunk (reader result 2)",
            [](BadInputTest& t) { return t.Write("chunk.wav", WavWithExtraChunk()); },
            {"%p を読み込みます。", "ファイルの読み込みに失敗しました。"},
        },
        {
            "too short for one frame",
            [](BadInputTest& t) {
                // 0.05 s at 16 kHz is 800 samples, which the expected message reports as not
                // enough data.
                return t.Sox("short.wav", "-r 16000 -b 16 -c 1", "synth 0.05 sine 300");
            },
            {"%p を読み込みます。", "data length not enough."},
        },
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.make(*this);
        const FolderSnapshot before = Snapshot(folder.Path());
        // The pointer, not the contents, is kept: the same buffer afterwards means no new picture
        // replaced the old one.
        const double* map = frame->m_canvasPanel->m_mapData;
        const std::string script = frame->m_script;
        const int from = int(LogTexts(frame).size());

        EXPECT_FALSE(frame->OpenRecordingFile(wxString::FromUTF8(path)));
        // Lets queued events run so the open's log lines are in place before they are read.
        PumpEvents(50);

        std::vector<std::string> expected = {path + " を開きます。"};
        for (const std::string& line : c.lines)
            expected.push_back(Replace(Replace(line, "%p", path), "%o", Own("")));
        EXPECT_EQ(LogFrom(from), expected);
        // The program folder must be byte- and time-identical after every refused open.
        EXPECT_EQ(Snapshot(folder.Path()), before);
        EXPECT_EQ(frame->m_canvasPanel->m_mapData, map) << "the pictures stay";
        EXPECT_EQ(frame->m_script, script) << "the current phrase stays";
        EXPECT_EQ(frame->m_phraseName, "good");
        EXPECT_EQ(frame->m_wavPath, wxString::FromUTF8(good));
        EXPECT_TRUE(frame->m_recordingReady);
    }
    // After all cases the day's decoded recording still holds its original marker bytes.
    EXPECT_EQ(folder.Read("today.wav"), "RIFF the day's decoded recording");
    // After every refusal the good phrase is still the one saved, under its own name.
    Press(ID_SAVE_BUTTON);
    // Saving after the refusals writes the good phrase into the program folder under its own name,
    // with bytes equal to the learner's copy.
    EXPECT_EQ(LogTexts(frame).back(), "good.wav and good.ScrTrn saved.");
    EXPECT_EQ(folder.Read("good.wav"), Read(good));
}

} // namespace
