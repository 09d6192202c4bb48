// Saving the day's data: the WAV copy and the .ScrTrn file in the program folder, the
// messages, saving twice, targets that cannot be written, names that are no file names.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "gui/frame/MyFrame.h"
#include "GuiTestUtil.h"
#include "core/phrase/ShiftJis.h"
#include "FullFolder.h"
#include "PhraseFolder.h"

namespace {

class SaveDataTest : public testing::Test {
protected:
    void SetUp() override {
        frame = MakeShownFrame();
        folder.Write("today.wav", "RIFF today's recording");
        // What a fetch leaves.
        frame->m_wavPath = wxString::FromUTF8(folder.File("today.wav"));
        frame->m_saveDir = wxString::FromUTF8(folder.Path());
        frame->m_phraseName = "abc";
        frame->m_saveSource = frame->m_wavPath; // as a successful fetch leaves it
        frame->m_script = Utf8ToShiftJis("Let’s go &amp; see.");
        frame->m_translation = Utf8ToShiftJis("行って見よう。");
    }
    void TearDown() override { DestroyFrame(frame); }
    void Save() {
        wxCommandEvent event(wxEVT_BUTTON, ID_SAVE_BUTTON);
        frame->ProcessWindowEvent(event);
    }
    std::string SavedLine() const { return folder.Path() + "/abc.wav saved."; }

    TempProgramFolder folder;
    MyFrame* frame = nullptr;
};

TEST_F(SaveDataTest, WritesTheCopyAndTheTextFileAndSaysSo) {
    Save();
    EXPECT_EQ(folder.Read("abc.wav"), "RIFF today's recording");
    EXPECT_EQ(folder.Read("abc.ScrTrn"),
              Utf8ToShiftJis("Let’s go &amp; see.\r\n行って見よう。\r\n0\r\n"));
    const std::vector<std::string> expected = {SavedLine(), "abc.wav and abc.ScrTrn saved."};
    EXPECT_EQ(LogTexts(frame), expected);
}

TEST_F(SaveDataTest, SavingTwiceReplacesBothFiles) {
    Save();
    folder.Write("today.wav", "RIFF second");
    frame->m_script.clear();
    frame->m_lboxLog->Clear();
    Save();
    EXPECT_EQ(folder.Read("abc.wav"), "RIFF second");
    EXPECT_EQ(folder.Read("abc.ScrTrn"), Utf8ToShiftJis("\r\n行って見よう。\r\n0\r\n"));
    const std::vector<std::string> expected = {SavedLine(), "abc.wav and abc.ScrTrn saved."};
    EXPECT_EQ(LogTexts(frame), expected);
}

TEST_F(SaveDataTest, NothingHappensBeforeAFetchOrWithoutAName) {
    frame->m_wavPath.clear();
    Save();
    frame->m_wavPath = "x";
    frame->m_phraseName.clear();
    Save();
    EXPECT_TRUE(LogTexts(frame).empty());
    EXPECT_FALSE(folder.Exists("abc.wav"));
    EXPECT_FALSE(folder.Exists(".ScrTrn"));
}

TEST_F(SaveDataTest, ACopyThatFailsSavesNothing) {
    // A folder in the copy's place: the copy cannot be written (as in a read-only folder,
    // which the tests cannot make when they run as root).
    ASSERT_EQ(mkdir(folder.File("abc.wav").c_str(), 0755), 0);
    Save();
    EXPECT_EQ(LogTexts(frame), std::vector<std::string>{" save failed."});
    EXPECT_FALSE(folder.Exists("abc.ScrTrn"));
}

TEST_F(SaveDataTest, ATextFileThatCannotBeMadeSavesNoCopy) {
    ASSERT_EQ(mkdir(folder.File("abc.ScrTrn").c_str(), 0755), 0);
    Save();
    EXPECT_EQ(LogTexts(frame), std::vector<std::string>{"script and trans file save failed."});
    EXPECT_FALSE(folder.Exists("abc.wav"));
}

// Alt+S onto a full disk: the phrase saved before stays whole (its copy was replaced by a cut
// one whose header claimed more than it held), nothing half-written is left beside it.
TEST_F(SaveDataTest, SavingOntoAFullDiskKeepsTheCopySavedBefore) {
    FullFolder full;
    if (full.Path().empty())
        GTEST_SKIP() << "no file system of its own can be mounted here";
    const std::string older = "RIFF the older take" + std::string(1000, 'o');
    const std::string olderText = Utf8ToShiftJis("Older.\r\n古い。\r\n0\r\n");
    full.Write("abc.wav", older);
    full.Write("abc.ScrTrn", olderText);
    full.Fill();
    folder.Write("today.wav", "RIFF" + std::string(256 * 1024, 'n')); // more than is free
    frame->m_saveDir = wxString::FromUTF8(full.Path());

    Save();
    EXPECT_EQ(LogTexts(frame).back(), " save failed.");
    EXPECT_EQ(ReadWholeFile(full.File("abc.wav")), older);
    EXPECT_EQ(ReadWholeFile(full.File("abc.ScrTrn")), olderText);
    EXPECT_EQ(FilesIn(full.Path()), (std::vector<std::string>{"abc.ScrTrn", "abc.wav"}));
}

TEST_F(SaveDataTest, ANameThatIsNoFileNameIsRefused) {
    for (const char* name : {"..", "a/b", "x\ty"}) {
        frame->m_lboxLog->Clear();
        frame->m_phraseName = name;
        Save();
        const std::vector<std::string> log = LogTexts(frame);
        ASSERT_EQ(log.size(), 1u) << name;
        EXPECT_NE(log[0].find("ファイル名に使えない"), std::string::npos) << log[0];
    }
    EXPECT_EQ(folder.Read(".wav"), "");
    EXPECT_FALSE(folder.Exists("..wav"));
}

} // namespace
