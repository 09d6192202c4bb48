/*
 * Gives each test a temporary learner's folder outside the program folder, points TMPDIR and SDL's
 * disk audio pace at it, and removes it after the base teardown. The helpers write, read and
 * synthesize files there with sox, open a recording through the frame, and wait until both the run
 * and the word alignment have finished. They also return the log from a given index on. Snapshot
 * records each entry of a folder, except audio.raw, with its bytes and its modification time in
 * nanoseconds, so two snapshots compare equal only when no file's contents or time changed.
 */
#include "OwnMaterialFixture.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/frame/MyFrame.h"
#include "GuiTestUtil.h"

FolderSnapshot Snapshot(const std::string& folder) {
    FolderSnapshot snapshot;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        struct stat info {};
        // lstat describes a link itself rather than its target; an entry it cannot describe is
        // left out, as is audio.raw.
        if (name == "audio.raw" || lstat(entry.path().c_str(), &info) != 0)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        // Only regular files have their bytes read; any other entry, such as a FIFO or folder,
        // keeps an empty string but still its time.
        if (S_ISREG(info.st_mode))
            bytes << in.rdbuf();
        // Seconds and nanoseconds become one count, so a write within the same second still
        // changes the snapshot: 5 s and 7 ns give 5000000007.
        const long long mtime = info.st_mtim.tv_sec * 1000000000ll + info.st_mtim.tv_nsec;
        snapshot.files[name] = {bytes.str(), mtime};
    }
    return snapshot;
}

void PrintTo(const FolderSnapshot& snapshot, std::ostream* out) {
    for (const auto& [name, file] : snapshot.files)
        *out << name << " (" << file.first.size() << " bytes, " << file.second << ") ";
}

void OwnMaterialTest::SetUp() {
    WholeProgramTest::SetUp();
    // mkdtemp replaces the trailing XXXXXX in place. The folder name carries spaces and single
    // quotes, which every path built from it, and Sox's quoting below, must handle.
    char name[] = "/tmp/sorvanta own 'material' XXXXXX";
    ASSERT_TRUE(mkdtemp(name));
    // The trailing slash lets Own join a name by plain concatenation.
    m_own = std::string(name) + "/";
    // The working folder of the opened MP3s goes with the learner's folder.
    setenv("TMPDIR", m_own.c_str(), 1);
    // A device buffer each 30 ms, slower than the sound's own pace: a play ends when the
    // device has played it, and the tests look at the play that starts after an opening.
    setenv("SDL_DISKAUDIODELAY", "30", 1);
}

void OwnMaterialTest::TearDown() {
    WholeProgramTest::TearDown();
    std::error_code ignored;
    // The error_code overload reports a failed removal there instead of throwing.
    std::filesystem::remove_all(m_own, ignored);
}

std::string OwnMaterialTest::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Own(name), std::ios::binary) << bytes;
    return Own(name);
}

std::string OwnMaterialTest::Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string OwnMaterialTest::Sox(const std::string& name, const std::string& format,
                                 const std::string& effect) const {
    std::string quoted;
    // Each single quote closes the quoted word, adds an escaped quote and reopens it, so the whole
    // path stays one shell word: a'b becomes 'a'\''b'.
    for (char c : Own(name))
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    const std::string command = "sox -n " + format + " '" + quoted + "' " + effect;
    // EXPECT rather than ASSERT: a failing sox is recorded, but the path is still returned to the
    // caller.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return Own(name);
}

std::string OwnMaterialTest::SiteMp3() const {
    return SORVANTA_BIN_DIR "/phrase-site/001.mp3";
}

std::string OwnMaterialTest::SpeechWav() const {
    return SORVANTA_TEST_DATA "/speech_16k.wav";
}

bool OwnMaterialTest::OpenAndWait(const std::string& path) {
    // The log length is taken before opening, so WaitForLog only looks at lines this open
    // produced.
    const int from = int(LogTexts(frame).size());
    if (!frame->OpenRecordingFile(wxString::FromUTF8(path)))
        return false;
    const bool finished = WaitForLog(kRunFinished, 30000, from);
    // The words are aligned on a worker after the run; its log line comes before the test's.
    const wxLongLong end = wxGetLocalTimeMillis() + 30000;
    // A second deadline of 30 s, with events pumped between checks, waits for the word alignment
    // to go idle.
    while (frame->m_words->Busy() && wxGetLocalTimeMillis() < end)
        PumpEvents(10);
    PumpEvents(50);
    // True only when the run finished and the alignment is no longer busy.
    return finished && !frame->m_words->Busy();
}

void OwnMaterialTest::Press(int id, wxEventType type) {
    wxCommandEvent event(type, id);
    frame->GetEventHandler()->ProcessEvent(event);
}

std::string OwnMaterialTest::Shown() const {
    return frame->m_postext->GetValue().utf8_string();
}

std::vector<std::string> OwnMaterialTest::LogFrom(int from) {
    const std::vector<std::string> lines = LogTexts(frame);
    // from is clamped to the log size, so an index past the end gives an empty list.
    return std::vector<std::string>(lines.begin() + std::min<size_t>(from, lines.size()),
                                    lines.end());
}

void OwnMaterialTest::WriteDaysFiles() {
    // These go into the program folder, not the learner's; their bytes are short markers that
    // later checks compare exactly.
    folder.Write("today.html", "<html>the day's page</html>");
    folder.Write("today.mp3", "ID3 the day's recording");
    folder.Write("today.wav", "RIFF the day's decoded recording");
}
