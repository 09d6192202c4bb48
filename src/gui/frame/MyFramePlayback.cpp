// Playing the play range: the play and stop operations, the play-position timer with the
// live slice under the line, the end-of-playback timer, and the listening mode. The line
// stands where the sound is: the player says how far the device has played (or, without a
// device, how much time has passed), mapped back to the recording at every speed. The play
// ends when the device has played its last sample, whatever the clock says.
#include "gui/frame/MyFrame.h"

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/LoadDefaults.h"
#include "gui/canvas/myCanvasPanel.h"
#include "platform/SoundPlayer.h"
#include "session/ShadowCoach.h"
#include "core/playback/PlayTiming.h"
#include "core/wave/CWavPara.h"
#include "core/wave/PlayImage.h"
#include "core/words/WordSpans.h"

namespace {
constexpr int kListeningMode = 1;
constexpr int kLiveSliceMaxN = 4096;
} // namespace

bool MyFrame::IsListeningMode() const {
    return m_hearingOrDictChoice && m_hearingOrDictChoice->GetSelection() == kListeningMode;
}

void MyFrame::RepaintCanvases() {
    m_canvasPanelUp->RedrawWave();
    m_canvasPanel->RedrawAnalysis();
    m_canvasPanel->RefreshView();
}

void MyFrame::EndPositionDisplay() {
    m_refreshTimer->Stop();
    m_canvasPanelUp->ErasePlayCursor();
    m_canvasPanelUp->SetLineWord(-1);
    m_canvasPanelUp->Refresh(true);
    m_canvasPanelUp->Update();
    m_playRestMs = 0;
    m_playPos = 0;
}

void MyFrame::StopSound() {
    if (IsListeningMode() && !m_scriptShown) {
        m_scriptShown = true;
        ShowScript();
    }
    RepaintCanvases();
    if (m_refreshTimerStreamPlay)
        m_refreshTimerStreamPlay->Stop();
    if (m_refreshTimer)
        EndPositionDisplay();
    SoundPlayer::Stop();
    m_playingWithoutLine = false;
}

// The image area lives as long as the window: a play request allocates only the player's copy.
bool MyFrame::MakePlayImage(SoundPlayer* sound) {
    const int start = m_canvasPanelUp->m_playStart;
    const int length = m_canvasPanelUp->m_playLength;
    if (length <= 0 || !m_recordingReady)
        return false;
    m_wavePara->refreshPlayBuffer();
    const int first = m_wavePara->m_position + start;
    if (start < 0 || first + length > m_wavePara->m_length)
        return false;
    WritePlayImage(m_playImage, m_wavePara->m_playBuffer + first, length, m_wavePara->m_sampleFreq,
                   m_wavePara->m_quantBit);
    return sound->Create(m_playImage.size(), m_playImage.data()) && sound->IsOk();
}

void MyFrame::PlayRange() {
    StartPlay(m_loopPlay);
}

void MyFrame::StartPlay(bool loop) {
    const int start = m_canvasPanelUp->m_playStart;
    const int length = m_canvasPanelUp->m_playLength;
    // The microphone must not hear the model, unless the learner speaks along with it.
    if (length <= 0 || (IsShadowRecording() && !Shadowing().RecordingWithModel()))
        return;
    if (!m_wavePara || IsTooLowToPlay(m_wavePara->m_sampleFreq))
        return;
    StopSound();
    if (IsListeningMode() && m_scriptShown) {
        m_scriptShown = false;
        HideScript();
    }
    RepaintCanvases();
    wxBeginBusyCursor(wxHOURGLASS_CURSOR);

    delete m_sound;
    m_sound = new SoundPlayer();
    const bool ok = MakePlayImage(m_sound);
    m_sound->SetSpeed(m_playSpeed);
    m_sound->SetLoop(loop);

    const PlayTiming timing = ComputePlayTiming(length, m_wavePara->m_sampleFreq, m_playSpeed);
    // The play tick starts the end timer once the device has played the last sample (of the
    // last repetition, when looping).
    if (m_refreshTimer) {
        m_refreshTimer->Stop();
        m_playRestMs = timing.durationMs;
        m_playPos = start;
        m_refreshTimer->Start(kPlayTickMs, wxTIMER_CONTINUOUS);
    }
    if (ok && m_sound->IsOk()) {
        if (!m_sound->Play())
            ReportNoAudioDevice();
    } else {
        m_sound->KeepTime(length, m_wavePara->m_sampleFreq); // the line runs in silence
    }
    wxEndBusyCursor();
}

// Said once per window, that is once per run of the program; playback then goes on in
// silence, timers and all.
void MyFrame::ReportNoAudioDevice() {
    if (m_noAudioDeviceReported)
        return;
    m_noAudioDeviceReported = true;
    wxLogMessage(wxS("音声デバイスを開けません。音なしで続けます。(%s)"),
                 wxString::FromUTF8(SoundPlayer::DeviceError()));
}

void MyFrame::OnPlayTick(wxTimerEvent&) {
    const PlayPosition at = m_sound ? m_sound->Position() : PlayPosition{};
    if (!m_playingWithoutLine) {
        ShowPlayPosition(at);
        return;
    }
    // One's own voice has no line; the device is let go as soon as it has played it.
    if (at.ended)
        StopSound();
}

void MyFrame::ShowPlayPosition(const PlayPosition& at) {
    const int start = m_canvasPanelUp->m_playStart;
    const int rangeEnd = start + m_canvasPanelUp->m_playLength;
    m_playPos = start + at.offset;
    m_playRestMs = at.msLeft;
    // In a gap and at the end the line stands at the range's end, where the sound stopped.
    m_canvasPanelUp->SetPlayCursor(m_playPos);
    m_canvasPanelUp->SetLineWord(at.ended || at.inGap ? -1 : m_words->WordAtSample(m_playPos));
    const int n = m_workPara->m_ssftSize;
    if (!at.ended && !at.inGap && m_canvasPanel->m_viewKind == myCanvasPanel::kViewSlice &&
        n <= kLiveSliceMaxN && m_workPara->m_senseMode == CWorkMemory::kNormalMode &&
        m_playPos < rangeEnd - n) {
        wxCriticalSectionLocker lock(m_sliceLock);
        liveSlice(m_playPos);
    }
    if (!at.ended)
        return;
    // The device has played the last sample: the line stays at the end until the end timer
    // stops the play.
    m_refreshTimer->Stop();
    if (m_refreshTimerStreamPlay && !m_refreshTimerStreamPlay->IsRunning())
        m_refreshTimerStreamPlay->StartOnce(kPlayEndDelayMs);
}

void MyFrame::OnPlayEnd(wxTimerEvent&) {
    StopSound();
    if (IsListeningMode()) {
        m_scriptShown = true;
        ShowScript();
    }
}
