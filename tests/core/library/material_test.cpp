// A recording of one's own: its kind by content, its base name, the script beside it, and
// every way the file or its script can be refused.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TempFolder.h"
#include "core/library/AudioKind.h"
#include "core/library/Material.h"
#include "core/phrase/ShiftJis.h"

namespace {

// AudioKindOf decides from the first bytes alone, never from an extension; other RIFF forms, other
// frame sync patterns, plain text and an empty string all come out as kAudioNone.
TEST(AudioKind, IsToldByTheFirstBytes) {
    const struct {
        const char* what;
        std::string bytes;
        AudioKind kind;
    } cases[] = {
        {"RIFF WAVE", WavStart(), kAudioWav},
        {"RF64 WAVE (the 64-bit form)", "RF64" + WavStart().substr(4), kAudioWav},
        {"RIFF AVI", std::string("RIFF\0\0\0\0AVI LIST", 16), kAudioNone},
        {"RIFF cut short", "RIFF", kAudioNone},
        {"ID3 tag", "ID3\x04\x00", kAudioMp3},
        {"MPEG-1 layer III frame", "\xFF\xFB\x90\x00", kAudioMp3},
        {"MPEG-2 layer III frame", "\xFF\xF3\x48\xC4", kAudioMp3},
        {"ADTS (layer 00)", "\xFF\xF1\x50\x80", kAudioNone},
        {"reserved version", "\xFF\xEB\x90\x00", kAudioNone},
        {"JPEG", "\xFF\xD8\xFF\xE0", kAudioNone},
        {"text", "Hello, this is no recording", kAudioNone},
        {"empty", "", kAudioNone},
    };
    for (const auto& c : cases) {
        // The row's description is attached to any failure in this iteration, so a failing row is
        // named.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AudioKindOf(c.bytes), c.kind);
    }
}

// Only the text after the last slash is kept, and only its last dot starts an extension: a dot in
// a folder name or an earlier dot in the file name stays, and a name that is only ".wav" is kept
// whole.
TEST(Material, NameIsTheFileNameWithoutItsLastExtension) {
    EXPECT_EQ(MaterialName("/a/b/abc.wav"), "abc");
    EXPECT_EQ(MaterialName("/a/b.d/abc.def.mp3"), "abc.def");
    EXPECT_EQ(MaterialName("/a/noextension"), "noextension");
    EXPECT_EQ(MaterialName("/a/.wav"), ".wav");
    EXPECT_EQ(MaterialName("relative.mp3"), "relative");
    EXPECT_EQ(MaterialName("/a/日本語の録音.wav"), "日本語の録音");
}

// Each test gets its own TempFolder, removed with all its files when the fixture is destroyed;
// Recording writes just the WAV start, which is enough for CheckMaterial to tell the kind.
class MaterialTest : public testing::Test {
protected:
    std::string Recording(const std::string& name) { return folder.Write(name, WavStart()); }
    TempFolder folder;
};

// Both script files sit beside abc.wav and the .ScrTrn is the one read. It is Shift_JIS with CR LF
// ends: the first line becomes the script, the second the translation, the third is not read, and
// "&amp;" is kept as written.
TEST_F(MaterialTest, ReadsTheScrTrnInShiftJisAndPrefersItToTheTxt) {
    const std::string path = Recording("abc.wav");
    folder.Write("abc.ScrTrn", Utf8ToShiftJis("Let’s go &amp; see.\r\n行って見よう。\r\n0\r\n"));
    folder.Write("abc.txt", "other\nother\n");
    const Material material = CheckMaterial(path);
    EXPECT_EQ(material.status, kMaterialOk);
    EXPECT_EQ(material.kind, kAudioWav);
    EXPECT_EQ(material.name, "abc");
    EXPECT_EQ(material.script.status, kScriptRead);
    EXPECT_EQ(material.script.path, folder.File("abc.ScrTrn"));
    EXPECT_EQ(material.script.text.script, Utf8ToShiftJis("Let’s go &amp; see."));
    EXPECT_EQ(material.script.text.translation, Utf8ToShiftJis("行って見よう。"));
}

TEST_F(MaterialTest, ReadsAUtf8TxtIntoShiftJis) {
    // The ID3 prefix alone makes this an MP3. The .txt starts with a UTF-8 byte order mark that
    // must not reach the script, its two lines come back converted to Shift_JIS, and the third
    // line is not read.
    const std::string path = folder.Write("talk.mp3", "ID3\x04");
    folder.Write("talk.txt",
                 "\xEF\xBB\xBFI’m here.\n私はここにいます。\nnotes that are not read\n");
    const Material material = CheckMaterial(path);
    EXPECT_EQ(material.status, kMaterialOk);
    EXPECT_EQ(material.kind, kAudioMp3);
    EXPECT_EQ(material.script.path, folder.File("talk.txt"));
    EXPECT_EQ(material.script.text.script, Utf8ToShiftJis("I’m here."));
    EXPECT_EQ(material.script.text.translation, Utf8ToShiftJis("私はここにいます。"));
}

// "表" is 0x95 0x5C in Shift_JIS: a trail byte that is a backslash in ASCII.
TEST_F(MaterialTest, ReadsAShiftJisTxtAsItIsWithAnyLineEnd) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"Shift_JIS, CR LF", Utf8ToShiftJis("Look at the table.\r\n表を見て。\r\n")},
        {"Shift_JIS, CR only", Utf8ToShiftJis("Look at the table.\r表を見て。\rnot read\r")},
        {"Shift_JIS, LF", Utf8ToShiftJis("Look at the table.\n表を見て。")},
        {"UTF-8, CR only", "Look at the table.\r表を見て。\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites table.txt and table.wav, so no case depends on the files of
        // another.
        folder.Write("table.txt", c.bytes);
        const Material material = CheckMaterial(Recording("table.wav"));
        EXPECT_EQ(material.status, kMaterialOk);
        EXPECT_EQ(material.script.status, kScriptRead);
        EXPECT_EQ(material.script.text.script, "Look at the table.");
        EXPECT_EQ(material.script.text.translation, Utf8ToShiftJis("表を見て。"));
    }
}

// A recording with no script beside it still passes, with kScriptMissing, an empty path and empty
// text; a one-line .txt without a line end gives a script and an empty translation.
TEST_F(MaterialTest, WithoutAScriptFileTheScriptIsMissingAndAllIsWell) {
    const Material material = CheckMaterial(Recording("plain.wav"));
    EXPECT_EQ(material.status, kMaterialOk);
    EXPECT_EQ(material.script.status, kScriptMissing);
    EXPECT_EQ(material.script.path, "");
    EXPECT_EQ(material.script.text.script, "");

    folder.Write("short.txt", "only a script");
    const Material oneLine = CheckMaterial(Recording("short.wav"));
    EXPECT_EQ(oneLine.status, kMaterialOk);
    EXPECT_EQ(oneLine.script.text.script, "only a script");
    EXPECT_EQ(oneLine.script.text.translation, "");
}

// An empty recording name means nothing is written, and a script name ending in '/' is made a
// folder. Any refused script turns the whole material into kMaterialBadScript; lines of exactly
// kMaxScriptLineBytes pass and one byte more is refused, while lines after the second are never
// checked.
TEST_F(MaterialTest, RefusesEachBadInputWithItsOwnStatus) {
    // folder.wav is made once, before the loop, and the loop skips writing that name so the folder
    // stays in place for its row.
    ASSERT_EQ(mkdir(folder.File("folder.wav").c_str(), 0755), 0);
    // longLine is one byte over the limit and fullLine exactly at it, so together they mark the
    // boundary.
    const std::string longLine(kMaxScriptLineBytes + 1, 'a');
    const std::string fullLine(kMaxScriptLineBytes, 'a');
    const struct {
        const char* what;
        std::string file, bytes, scriptFile, scriptBytes;
        int status, scriptStatus;
    } cases[] = {
        {"missing", "", "", "", "", kMaterialMissing, kScriptMissing},
        {"a folder", "folder.wav", "", "", "", kMaterialUnreadable, kScriptMissing},
        {"text named .wav", "note.wav", "just text\n", "", "", kMaterialNotAudio, kScriptMissing},
        {"empty file", "empty.mp3", "", "", "", kMaterialNotAudio, kScriptMissing},
        {"tab in the name", "a\tb.wav", WavStart(), "", "", kMaterialBadName, kScriptMissing},
        {"name not UTF-8", "\x82\xA0.wav", WavStart(), "", "", kMaterialBadName, kScriptMissing},
        {"name too long", std::string(201, 'n') + ".wav", WavStart(), "", "", kMaterialBadName,
         kScriptMissing},
        {"ScrTrn with NUL", "n1.wav", WavStart(), "n1.ScrTrn", std::string("ab\0c\r\n", 6),
         kMaterialBadScript, kScriptNotText},
        {"ScrTrn not Shift_JIS", "n2.wav", WavStart(), "n2.ScrTrn", "a\x81\x0a", kMaterialBadScript,
         kScriptNotText},
        {"txt neither UTF-8 nor Shift_JIS", "n3.wav", WavStart(), "n3.txt", "caf\xE9\n",
         kMaterialBadScript, kScriptNotUtf8},
        {"txt with an overlong form, not Shift_JIS either", "n4.wav", WavStart(), "n4.txt",
         "\xC0\xAF\x80\n", kMaterialBadScript, kScriptNotUtf8},
        {"txt holding a recording", "n5.wav", WavStart(), "n5.txt", WavStart() + "\x01\x02",
         kMaterialBadScript, kScriptNotText},
        {"first line too long", "n6.wav", WavStart(), "n6.txt", longLine + "\nt\n",
         kMaterialBadScript, kScriptTooLong},
        {"second line too long", "n7.wav", WavStart(), "n7.ScrTrn", "s\r\n" + longLine + "\r\n",
         kMaterialBadScript, kScriptTooLong},
        {"one long line without end", "n8.wav", WavStart(), "n8.txt", std::string(100000, 'a'),
         kMaterialBadScript, kScriptTooLong},
        {"full-length lines are fine", "n9.wav", WavStart(), "n9.ScrTrn",
         fullLine + "\r\n" + fullLine + "\r\n0\r\n", kMaterialOk, kScriptRead},
        {"a long third line is not read", "n10.wav", WavStart(), "n10.txt",
         "s\nt\n" + longLine + "\x01", kMaterialOk, kScriptRead},
        {"ScrTrn a folder", "n11.wav", WavStart(), "n11.ScrTrn/", "", kMaterialBadScript,
         kScriptUnreadable},
        // A FIFO would block the open until a writer came: never opened.
        {"a FIFO as the recording", "fifo.wav|", "", "", "", kMaterialNotRegular, kScriptMissing},
        {"a FIFO as the txt", "n12.wav", WavStart(), "n12.txt|", "", kMaterialBadScript,
         kScriptNotRegular},
        {"a FIFO as the ScrTrn", "n13.wav", WavStart(), "n13.ScrTrn|", "", kMaterialBadScript,
         kScriptNotRegular},
    };
    // A name ending in '|' is made a FIFO (without it).
    auto fifo = [](std::string name) {
        // The name is taken by value, so dropping the '|' leaves the row's own string unchanged.
        const bool is = !name.empty() && name.back() == '|';
        if (is)
            name.pop_back();
        return std::make_pair(is, name);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [fifoRecording, file] = fifo(c.file);
        const auto [fifoScript, scriptFile] = fifo(c.scriptFile);
        // With no recording named, the path points at missing.wav, which no row ever writes, so
        // CheckMaterial must report kMaterialMissing.
        const std::string path = file.empty() ? folder.File("missing.wav") : folder.File(file);
        if (fifoRecording)
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        else if (!file.empty() && file != "folder.wav")
            folder.Write(file, c.bytes);
        if (fifoScript)
            ASSERT_EQ(mkfifo(folder.File(scriptFile).c_str(), 0644), 0);
        else if (!c.scriptFile.empty() && c.scriptFile.back() == '/')
            mkdir(folder.File(c.scriptFile).c_str(), 0755);
        else if (!c.scriptFile.empty())
            folder.Write(c.scriptFile, c.scriptBytes);
        // Only the recording's path is passed; the script is found beside it by the recording's
        // base name, as the n1.wav and n1.ScrTrn rows show.
        const Material material = CheckMaterial(path);
        EXPECT_EQ(material.status, c.status);
        EXPECT_EQ(material.script.status, c.scriptStatus);
    }
}

} // namespace
