// "録音の一覧": the takes of the phrase beside it in the program folder, with their scores; the
// one chosen becomes one's own voice that "自分の声を再生" and "お手本と自分を続けて再生" play.
#include "gui/frame/MyFrame.h"

#include "gui/TakesDialog.h"
#include "session/ShadowCoach.h"

void MyFrame::OnShadowTakes(wxCommandEvent&) {
    std::vector<ShadowTake> takes;
    if (!Shadowing().ListTakes(m_phraseName.utf8_string(), takes))
        return;
    TakesDialog dialog(
        this, takes, [this](const std::string& file) { ChooseTake(file); },
        [this](const std::string& file) { return DeleteTake(file); });
    dialog.ShowModal();
}

void MyFrame::ChooseTake(const std::string& file) {
    if (IsShadowRecording() || !Shadowing().ChooseTake(file))
        return;
    PlayOwnSamples(Shadowing().OwnVoice(), Shadowing().OwnVoiceRate());
}

bool MyFrame::DeleteTake(const std::string& file) {
    const bool ownVoice = file == Shadowing().OwnVoiceFile();
    if (!Shadowing().DeleteTake(file))
        return false;
    if (ownVoice && m_playingWithoutLine) // the take may be what plays
        StopSound();
    return true;
}
