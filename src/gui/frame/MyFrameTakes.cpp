// "録音の一覧": the takes of the phrase beside it in the program folder, with their scores; the
// one chosen becomes one's own voice that "自分の声を再生" and "お手本と自分を続けて再生" play.
#include "gui/frame/MyFrame.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "core/shadowing/ShadowTakes.h"
#include "gui/TakesDialog.h"
#include "platform/FileNameText.h"
#include "platform/FolderFiles.h"
#include "platform/ProgramFolder.h"

void MyFrame::OnShadowTakes(wxCommandEvent&) {
    const std::string folder = ProgramFolder();
    const std::string name = m_phraseName.utf8_string();
    if (folder.empty() || name.empty()) {
        wxLogMessage(wxS("録音の一覧は名前のあるお手本にだけあります。"));
        return;
    }
    bool readable = true;
    const std::vector<FolderFile> files = ListFolderFiles(folder, &readable);
    if (!readable)
        wxLogMessage(wxS("%s を読めませんでした。"), FileNameText(folder));
    std::ifstream in(folder + ShadowTakeIndexName(name), std::ios::binary);
    const std::string index((std::istreambuf_iterator<char>(in)), {});
    TakesDialog dialog(
        this, ListShadowTakes(name, files, index),
        [this](const std::string& file) { ChooseTake(file); },
        [this](const std::string& file) { return DeleteTake(file); });
    dialog.ShowModal();
}

void MyFrame::ChooseTake(const std::string& file) {
    if (IsShadowRecording())
        return;
    const std::string path = ProgramFolder() + file;
    std::vector<int16_t> samples;
    int rate = 0;
    if (!ReadTakeFile(path, samples, rate) || samples.empty()) {
        wxLogMessage(wxS("録音 %s を読めませんでした。"), FileNameText(path));
        return;
    }
    m_ownVoice.swap(samples);
    m_ownVoiceRate = rate;
    m_ownVoiceFile = file;
    m_ownVoiceSaveName.clear(); // already beside the phrase
    PlayOwnSamples(m_ownVoice, m_ownVoiceRate);
}

bool MyFrame::DeleteTake(const std::string& file) {
    const std::string path = ProgramFolder() + file;
    if (std::remove(path.c_str()) != 0) {
        wxLogMessage(wxS("録音 %s を削除できませんでした。"), FileNameText(path));
        return false;
    }
    wxLogMessage(wxS("録音 %s を削除しました。"), FileNameText(path));
    if (file == m_ownVoiceFile) {
        if (m_playingWithoutLine) // the take may be what plays
            StopSound();
        m_ownVoice.clear();
        m_ownVoiceFile.clear();
    }
    return true;
}
