// Adding phrases to a data folder with the real lame: an MP3 is copied, a WAV encoded; a bad
// name, text, date or recording, a clash with the list, a folder with problems or one that
// another writer holds is refused and changes nothing; the list is replaced, never rewritten
// in place; a second writer waits for the first and says so.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "SiteAudioCheck.h"
#include "core/library/MpegFrame.h"
#include "core/wave/WavHeader.h"
#include "SiteAdd.h"
#include "SiteFolder.h"
#include "SiteTestSupport.h"

namespace {

// Returns 0 when stat fails, so the first case, which has no list yet, still sees a changed inode
// once a list is made.
ino_t Inode(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

NewSitePhrase Phrase(const std::string& name, const std::string& audio) {
    // The date is left empty.
    return {name, "Let's call it a day.", "今日はここまでにしましょう。", audio, ""};
}

TEST(SiteAddTest, AddsARecordingOrRefusesAndChangesNothing) {
    TempDataFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    TempDataFolder scratch;
    scratch.Write("notes.txt", "not a recording\n");
    NewSitePhrase badScript = Phrase("s1", kTestMp3);
    badScript.script = "two\tfields";
    NewSitePhrase newline = Phrase("s2", kTestMp3);
    newline.translation = "一行目\n二行目";
    NewSitePhrase notUtf8 = Phrase("s3", kTestMp3);
    notUtf8.translation = "\x82\xa0"; // Shift_JIS
    NewSitePhrase tooLong = Phrase("s4", kTestMp3);
    // At 121 bytes the raw script is under the 600 of the message; the refusal counts its length
    // on the page, where each '&' takes 5 bytes: 121 × 5 = 605.
    tooLong.script = std::string(121, '&'); // 605 bytes on the page
    NewSitePhrase badDate = Phrase("s5", kTestMp3);
    badDate.date = "2026-02-29";
    const std::string nameRule = "は使えません（英数字と - _ . だけで 194 文字まで）";
    struct Case {
        const char* what;
        NewSitePhrase phrase;
        std::vector<std::string> problems; // none: added
    };
    const Case cases[] = {
        {"MP3", Phrase("day-1", kTestMp3), {}},
        {"WAV", Phrase("day_2.b", kTestWav), {}},
        {"path in the name", Phrase("../day3", kTestMp3), {"名前「../day3」" + nameRule}},
        {"blank in the name", Phrase("day 3", kTestMp3), {"名前「day 3」" + nameRule}},
        {"name too long",
         Phrase(std::string(195, 'a'), kTestMp3),
         {"名前「" + std::string(195, 'a') + "」" + nameRule}},
        {".mp3 in the name", Phrase("day.mp3x", kTestMp3), {"名前に「.mp3」は入れられません"}},
        {"empty name", Phrase("", kTestMp3), {"名前が空です"}},
        {"tab in the script", badScript, {"英文に改行やタブなどの制御文字があります"}},
        {"line end in the translation", newline, {"日本語訳に改行やタブなどの制御文字があります"}},
        {"Shift_JIS translation", notUtf8, {"日本語訳が UTF-8 ではありません"}},
        {"script too long", tooLong, {"英文が長すぎます（600 バイトまで）"}},
        {"no such date", badDate, {"日付「2026-02-29」が正しくありません（YYYY-MM-DD）"}},
        {"name taken",
         Phrase("day-1", kTestWav),
         {"名前「day-1」は 1 行目にあります", "録音 day-1.mp3 がすでにあります"}},
        {"neither MP3 nor WAV",
         Phrase("day3", scratch.File("notes.txt")),
         {"録音ファイル " + scratch.File("notes.txt") + " は MP3 でも WAV でもありません"}},
        {"no recording",
         Phrase("day3", scratch.File("none.wav")),
         {"録音ファイル " + scratch.File("none.wav") + " を読めません"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> namesBefore = folder.Names();
        const std::string listBefore = ReadWholeFile(folder.File("phrases.tsv"));
        // Snapshots of the names, the list bytes and the list's inode show whether a refused case
        // touched anything.
        const ino_t inodeBefore = Inode(folder.File("phrases.tsv"));
        const std::vector<std::string> problems = AddSitePhrase(folder.Path(), c.phrase);
        if (!c.problems.empty()) {
            EXPECT_EQ(problems, c.problems);
            EXPECT_EQ(folder.Names(), namesBefore);
            EXPECT_EQ(ReadWholeFile(folder.File("phrases.tsv")), listBefore);
            continue;
        }
        // problems[0] is evaluated only when the assertion fails, that is, when the list is not
        // empty.
        ASSERT_TRUE(problems.empty()) << problems[0];
        // A new inode shows that a fresh file was renamed over the list rather than the old one
        // being rewritten.
        EXPECT_NE(Inode(folder.File("phrases.tsv")), inodeBefore); // replaced, not rewritten
        const std::string recording = ReadWholeFile(folder.File(c.phrase.name + ".mp3"));
        EXPECT_TRUE(LooksLikeMp3(recording));
        // A WAV input is encoded, so only its MP3 shape is checked; an MP3 input must be copied
        // byte for byte.
        if (c.phrase.audioPath == kTestMp3) {
            EXPECT_EQ(recording, ReadWholeFile(kTestMp3));
        }
        // Reading the folder back must find no problems and the new phrase last, with its texts
        // unchanged.
        const SiteFolderContents contents = ReadSiteFolder(folder.Path());
        EXPECT_TRUE(contents.problems.empty());
        ASSERT_FALSE(contents.phrases.empty());
        EXPECT_EQ(contents.phrases.back().name, c.phrase.name);
        EXPECT_EQ(contents.phrases.back().script, c.phrase.script);
        EXPECT_EQ(contents.phrases.back().translation, c.phrase.translation);
    }
    // Nothing but the list and the two recordings: no temporary file left behind.
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"day-1.mp3", "day_2.b.mp3", "phrases.tsv"}));
}

TEST(SiteAddTest, DatesAreKeptAndADateIsUsedOnce) {
    TempDataFolder folder;
    NewSitePhrase monday = Phrase("mon", kTestMp3);
    monday.date = "2026-03-02";
    ASSERT_TRUE(AddSitePhrase(folder.Path(), monday).empty());
    NewSitePhrase again = Phrase("mon2", kTestMp3);
    again.date = "2026-03-02";
    // The second use of the date is refused, and the list keeps only the first line, with the date
    // as its fourth field.
    EXPECT_EQ(AddSitePhrase(folder.Path(), again),
              std::vector<std::string>{"日付「2026-03-02」は 1 行目で使われています"});
    EXPECT_EQ(ReadWholeFile(folder.File("phrases.tsv")),
              "mon\tLet's call it a day.\t今日はここまでにしましょう。\t2026-03-02\n");
}

TEST(SiteAddTest, AListWithoutAFinalLineEndGetsOneAndAMissingFolderIsMade) {
    TempDataFolder parent;
    const std::string folder = parent.File("class 1");
    // "class 1" does not exist yet, so this first add has to create the folder.
    ASSERT_TRUE(AddSitePhrase(folder, Phrase("a", kTestMp3)).empty());
    // The list is overwritten by hand; its line "a" still matches a.mp3 from the add above.
    parent.Write("class 1/phrases.tsv", "a\tOne.\t一。"); // edited by hand, no line end
    ASSERT_TRUE(AddSitePhrase(folder, Phrase("b", kTestMp3)).empty());
    // Before the new line is appended, the missing line end is added.
    EXPECT_EQ(ReadWholeFile(folder + "/phrases.tsv"),
              "a\tOne.\t一。\nb\tLet's call it a day.\t今日はここまでにしましょう。\n");
}

TEST(SiteAddTest, ARecordingAlreadyThereIsNotOverwritten) {
    TempDataFolder folder;
    folder.Write("a.mp3", "the teacher's own file");
    // a.mp3 exists although no list names it, and that alone is enough to refuse.
    EXPECT_EQ(AddSitePhrase(folder.Path(), Phrase("a", kTestMp3)),
              std::vector<std::string>{"録音 a.mp3 がすでにあります"});
    EXPECT_EQ(ReadWholeFile(folder.File("a.mp3")), "the teacher's own file");
}

// A PCM WAV header as the WAV reader writes it, followed by samples bytes of silence.
std::string Wav(uint16_t channels, uint32_t samplesBytes) {
    WavFormat format;
    format.formatTag = 1;
    format.channels = channels;
    format.sampleRate = 16000;
    format.bitsPerSample = 16;
    // At 16000 Hz, 16 bits and one channel, one second is 32000 bytes, so 3200 bytes last 0.1 s.
    format.dataBytes = samplesBytes;
    unsigned char header[kWavHeaderBytes];
    WriteWavHeader(header, format);
    return std::string(reinterpret_cast<char*>(header), sizeof header) +
           std::string(samplesBytes, '\0');
}

// The first two frames of a real MP3 and then a web page.
std::string TwoFramesThenHtml() {
    const std::string mp3 = ReadWholeFile(kTestMp3);
    const size_t first = Layer3FrameLength(mp3, 0);
    // Layer3FrameLength gives the length of the frame at an offset; two lengths, one after the
    // other, cover exactly the first two frames.
    return mp3.substr(0, first + Layer3FrameLength(mp3, first)) + "<html><body>404</body></html>";
}

TEST(SiteAddTest, TheToolRefusesWhatIsNotARecordingOrAFolderWithProblems) {
    TempDataFolder inputs, scratch;
    inputs.Write("empty.wav", Wav(1, 0));
    inputs.Write("no-channel.wav", Wav(0, 32000));
    inputs.Write("short.wav", Wav(1, 3200)); // 0.1 s
    inputs.Write("page.mp3", TwoFramesThenHtml());
    // A folder whose name ends in .wav.
    mkdir(inputs.File("folder.wav").c_str(), 0755);
    const std::string tooShort = " が短すぎます（0.3 秒未満）";
    struct Case {
        const char* what;
        std::string audio;
        std::string list; // phrases.tsv before; "/" makes it a folder
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"a folder as the recording",
         inputs.File("folder.wav"),
         "",
         {"録音ファイル " + inputs.File("folder.wav") + " はファイルではありません"}},
        {"an endless device", "/dev/zero", "", {"録音ファイル /dev/zero はファイルではありません"}},
        {"a WAV header without samples",
         inputs.File("empty.wav"),
         "",
         {"録音ファイル " + inputs.File("empty.wav") + tooShort}},
        {"a WAV of 0.1 s",
         inputs.File("short.wav"),
         "",
         {"録音ファイル " + inputs.File("short.wav") + tooShort}},
        {"a WAV without channels",
         inputs.File("no-channel.wav"),
         "",
         {"録音ファイル " + inputs.File("no-channel.wav") +
          " は読める WAV ではありません（チャンネルや形式の情報がありません）"}},
        {"two MPEG frames and a page",
         inputs.File("page.mp3"),
         "",
         {"録音ファイル " + inputs.File("page.mp3") + " は MP3 でも WAV でもありません"}},
        {"the list is a folder",
         kTestMp3,
         "/",
         {"データフォルダ {} に問題があるため追加しません（check で確かめてください）:",
          "  {}/phrases.tsv: 普通のファイルではありません"}},
        {"the list names a missing recording",
         kTestMp3,
         "gone\tGone.\t行った。\n",
         {"データフォルダ {} に問題があるため追加しません（check で確かめてください）:",
          "  {}/phrases.tsv 1 行目: 録音 gone.mp3 がありません"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDataFolder folder;
        // The sentinel "/" turns phrases.tsv into a folder; an empty list leaves no file at all.
        if (c.list == "/")
            mkdir(folder.File("phrases.tsv").c_str(), 0755);
        else if (!c.list.empty())
            folder.Write("phrases.tsv", c.list);
        const std::vector<std::string> before = folder.Names();
        std::string out, err, expected;
        // message is a copy, so each "{}" can be replaced by this case's fresh folder path without
        // changing the case.
        for (std::string message : c.messages) {
            for (size_t at; (at = message.find("{}")) != std::string::npos;)
                message.replace(at, 2, folder.Path());
            // Each expected line gets the tool's name as a prefix and ends with a newline, as the
            // tool writes it on standard error.
            expected += "sorvanta-phrase-site: " + message + "\n";
        }
        // Every case must exit with 1, print nothing on standard output and leave the folder's
        // names as they were.
        EXPECT_EQ(RunSiteTool({"add", "--data", folder.Path(), "--name", "new", "--script", "New.",
                               "--translation", "新。", "--audio", c.audio},
                              scratch.File("add"), out, err),
                  1);
        EXPECT_EQ(err, expected);
        EXPECT_EQ(out, "");
        EXPECT_EQ(folder.Names(), before);
        // With no list, ReadWholeFile gives "", which equals the empty c.list.
        if (c.list != "/") {
            EXPECT_EQ(ReadWholeFile(folder.File("phrases.tsv")), c.list);
        }
    }
}

TEST(SiteAddTest, ASecondWriterWaitsAndSaysSoOrFailsWithNoWait) {
    TempDataFolder folder, scratch;
    std::string problem;
    // This test process holds the lock itself, so any run of the tool meets a writer already at
    // work.
    auto held = SiteFolderLock::Take(folder.Path(), SiteFolderLock::Wait::never, nullptr, problem);
    ASSERT_TRUE(held) << problem;
    const std::vector<std::string> add = {kSiteTool,       "add",    "--data",   folder.Path(),
                                          "--name",        "late",   "--script", "Late.",
                                          "--translation", "遅い。", "--audio",  kTestWav};
    std::vector<std::string> noWait = add;
    noWait.push_back("--no-wait");
    std::string out, err;
    // The first element is dropped because RunSiteTool puts kSiteTool in front by itself.
    EXPECT_EQ(RunSiteTool(std::vector<std::string>(noWait.begin() + 1, noWait.end()),
                          scratch.File("nowait"), out, err),
              1);
    EXPECT_EQ(err, "sorvanta-phrase-site: データフォルダ " + folder.Path() +
                       " には別の書き込みが進んでいます\n");
    // The names stay empty even while the lock is held, so the lock leaves no entry in the folder.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{});

    // Spawned as its own process, so the test can watch it wait before letting it go on.
    SiteProcess waiting(add, scratch.File("wait"));
    EXPECT_TRUE(waiting.WaitForError(
        "ほかの書き込みが終わるのを待っています（" + folder.Path() + "）\n", 30000));
    EXPECT_EQ(waiting.Out(), "");
    // Destroying the held lock releases it, and the waiting writer then goes on to add its phrase.
    held.reset();
    EXPECT_EQ(waiting.Wait(60000), 0) << waiting.Err();
    EXPECT_EQ(waiting.Out(), "late を " + folder.Path() + " に追加しました\n");
    EXPECT_EQ(ReadWholeFile(folder.File("phrases.tsv")), "late\tLate.\t遅い。\n");
}

} // namespace
