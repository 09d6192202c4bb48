// The practice controls of the "練習" menu: the playback speed (pitch kept) and the loop of
// the play range. A change reaches a sound that is playing: a speed from its next
// repetition on, the loop at once. The menu itself is built with the menu bar (MyFrame.cpp).
#include "gui/frame/MyFrame.h"

#include "core/playback/PlaySpeed.h"
#include "platform/SoundPlayer.h"

void MyFrame::OnSpeedCommand(wxCommandEvent& event) {
    const int index = event.GetId() - ID_SPEED_100;
    if (index < 0 || index >= kPlaySpeedCount)
        return;
    // The item shows the speed also when the command came from elsewhere than the menu.
    GetMenuBar()->Check(event.GetId(), true);
    if (kPlaySpeeds[index] == m_playSpeed)
        return;
    m_playSpeed = kPlaySpeeds[index];
    if (m_sound)
        m_sound->SetSpeed(m_playSpeed);
    ShowPracticeState();
    wxLogMessage(wxS("再生速度を %d%% にしました。"), m_playSpeed);
}

void MyFrame::OnLoopCommand(wxCommandEvent&) {
    m_loopPlay = !m_loopPlay;
    GetMenuBar()->Check(ID_LOOP_PLAY, m_loopPlay);
    if (m_sound)
        m_sound->SetLoop(m_loopPlay);
    ShowPracticeState();
    wxLogMessage(m_loopPlay ? wxS("ループ再生をオンにしました。")
                            : wxS("ループ再生をオフにしました。"));
}

// The status bar's practice field: what is on besides the normal play, empty when nothing.
void MyFrame::ShowPracticeState() {
    wxString state;
    if (m_playSpeed != kNormalSpeed)
        state = wxString::Format(wxS("速度 %d%%"), m_playSpeed);
    if (m_loopPlay)
        state += state.empty() ? wxS("ループ") : wxS("・ループ");
    SetStatusText(state, kStatusPractice);
}
