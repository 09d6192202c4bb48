// Adding phrases to a data folder with the real lame: an MP3 is copied, a WAV encoded; a bad
// name, text, date or recording, or a clash with the list, is refused and changes nothing;
// the list is replaced, never rewritten in place.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "SiteAudioCheck.h"
#include "SiteAdd.h"
#include "SiteFolder.h"
#include "SiteTestSupport.h"

namespace {

ino_t Inode(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

NewSitePhrase Phrase(const std::string& name, const std::string& audio) {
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
        const ino_t inodeBefore = Inode(folder.File("phrases.tsv"));
        const std::vector<std::string> problems = AddSitePhrase(folder.Path(), c.phrase);
        if (!c.problems.empty()) {
            EXPECT_EQ(problems, c.problems);
            EXPECT_EQ(folder.Names(), namesBefore);
            EXPECT_EQ(ReadWholeFile(folder.File("phrases.tsv")), listBefore);
            continue;
        }
        ASSERT_TRUE(problems.empty()) << problems[0];
        EXPECT_NE(Inode(folder.File("phrases.tsv")), inodeBefore); // replaced, not rewritten
        const std::string recording = ReadWholeFile(folder.File(c.phrase.name + ".mp3"));
        EXPECT_TRUE(LooksLikeMp3(recording));
        if (c.phrase.audioPath == kTestMp3) {
            EXPECT_EQ(recording, ReadWholeFile(kTestMp3));
        }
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
    EXPECT_EQ(AddSitePhrase(folder.Path(), again),
              std::vector<std::string>{"日付「2026-03-02」は 1 行目で使われています"});
    EXPECT_EQ(ReadWholeFile(folder.File("phrases.tsv")),
              "mon\tLet's call it a day.\t今日はここまでにしましょう。\t2026-03-02\n");
}

TEST(SiteAddTest, AListWithoutAFinalLineEndGetsOneAndAMissingFolderIsMade) {
    TempDataFolder parent;
    const std::string folder = parent.File("class 1");
    ASSERT_TRUE(AddSitePhrase(folder, Phrase("a", kTestMp3)).empty());
    parent.Write("class 1/phrases.tsv", "a\tOne.\t一。"); // edited by hand, no line end
    ASSERT_TRUE(AddSitePhrase(folder, Phrase("b", kTestMp3)).empty());
    EXPECT_EQ(ReadWholeFile(folder + "/phrases.tsv"),
              "a\tOne.\t一。\nb\tLet's call it a day.\t今日はここまでにしましょう。\n");
}

TEST(SiteAddTest, ARecordingAlreadyThereIsNotOverwritten) {
    TempDataFolder folder;
    folder.Write("a.mp3", "the teacher's own file");
    EXPECT_EQ(AddSitePhrase(folder.Path(), Phrase("a", kTestMp3)),
              std::vector<std::string>{"録音 a.mp3 がすでにあります"});
    EXPECT_EQ(ReadWholeFile(folder.File("a.mp3")), "the teacher's own file");
}

} // namespace
