// The whole program with recordings of the learner's own: a folder outside the program
// folder for them, the day's files of a previous fetch, and snapshots of a folder to show
// that opening changes nothing there.
#pragma once

#include <wx/wx.h>

#include <map>
#include <string>
#include <vector>

#include "WholeProgramFixture.h"

// Every file of a folder with its bytes and modification time (ns), but SDL's audio output.
struct FolderSnapshot {
    std::map<std::string, std::pair<std::string, long long>> files;
    bool operator==(const FolderSnapshot& other) const { return files == other.files; }
};
FolderSnapshot Snapshot(const std::string& folder);
void PrintTo(const FolderSnapshot& snapshot, std::ostream* out);

class OwnMaterialTest : public WholeProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // path in the learner's folder; Write returns it.
    std::string Own(const std::string& name) const { return m_own + name; }
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& path) const;
    // A recording made by sox in the learner's folder.
    std::string Sox(const std::string& name, const std::string& format,
                    const std::string& effect) const;
    // The spoken phrase of the local site (22,050 Hz MP3) and a 16 kHz speech WAV.
    std::string SiteMp3() const;
    std::string SpeechWav() const;

    // Opens path as the program does; true when the run it started has finished.
    bool OpenAndWait(const std::string& path);
    void Press(int id, wxEventType type = wxEVT_BUTTON);
    std::string Shown() const;
    // Log lines from index from on.
    std::vector<std::string> LogFrom(int from);

    // Files a previous fetch left in the program folder; opening must leave them alone.
    void WriteDaysFiles();

private:
    std::string m_own;
};
