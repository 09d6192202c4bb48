// The loaded day's phrase ready to play, with the play timers driven by the test and the
// samples that reached SDL's disk driver at hand.
#pragma once

#include "WholeProgramFixture.h"

#include <wx/wx.h>

#include <string>

#include "gui/canvas/myCanvasPanel.h"
#include "gui/frame/MyFrame.h"
#include "GuiTestUtil.h"
#include "platform/SoundPlayer.h"

class PlaybackTest : public WholeProgramTest {
protected:
    void SetUp() override {
        WholeProgramTest::SetUp();
        StartUpAndWait();
        frame->StopSound();
        upper = frame->m_canvasPanelUp;
    }
    void SetRange(int start, int length) {
        upper->m_playStart = start;
        upper->m_playLength = length;
    }
    // Plays, then takes the timers over so that each tick is driven by the test.
    void PlayWithManualTicks() {
        frame->PlayRange();
        frame->m_refreshTimer->Stop();
        frame->m_refreshTimerStreamPlay->Stop();
    }
    void Tick() {
        wxTimerEvent tick(*frame->m_refreshTimer);
        frame->OnPlayTick(tick);
    }
    void SendCommand(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
    }
    // Pumps events until the player says the sound has run out; false after timeoutMs.
    bool WaitForSoundEnd(int timeoutMs = 10000) {
        for (int waited = 0; waited < timeoutMs; waited += 5) {
            if (frame->m_sound->Position().ended)
                return true;
            PumpEvents(5);
        }
        return frame->m_sound->Position().ended;
    }
    // Pumps events (the play timers run) until the condition holds; false after timeoutMs.
    template <class Condition> bool PumpUntil(Condition condition, int timeoutMs = 10000) {
        for (int waited = 0; waited < timeoutMs; waited += 10) {
            if (condition())
                return true;
            PumpEvents(10);
        }
        return condition();
    }
    std::string Shown() { return frame->m_postext->GetValue().utf8_string(); }
    myCanvasPanel* upper = nullptr;
};
