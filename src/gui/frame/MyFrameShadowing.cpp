// Shadowing in the window: the microphone records the play range's take (the model is silent
// meanwhile, or plays along with "同時に録音") while the status bar counts down; the coach
// analyses it, tells the log and saves it; a scored take goes to the status bar, the history
// and the lower canvas's comparison view. One's own voice can be played back, alone or after
// the model.
#include "gui/frame/MyFrame.h"

#include <algorithm>

#include "core/analysis/CWorkMemory.h"
#include "core/library/ScoreHistory.h"
#include "core/playback/PlayTiming.h"
#include "core/shadowing/ShadowSession.h"
#include "core/wave/CWavPara.h"
#include "core/wave/PlayImage.h"
#include "gui/canvas/myCanvasPanel.h"
#include "platform/SoundPlayer.h"
#include "platform/VoiceRecorder.h"
#include "session/ShadowCoach.h"

namespace {
// The countdown is redrawn ten times a second, which matches the one decimal of seconds it shows.
constexpr int kShadowTickMs = 100;
} // namespace

// The coach's view of this window: its lines go to the log, its results through CallAfter.
class MyFrame::ShadowingView : public ShadowView {
public:
    explicit ShadowingView(MyFrame& frame) : m_frame(frame) {}
    // The line is the argument of "%s", so percent signs in it are printed as they stand.
    void Log(const std::string& utf8) override { wxLogMessage("%s", wxString::FromUTF8(utf8)); }
    std::vector<std::string> WordLines(const ShadowComparison& comparison) override {
        return m_frame.ComparisonWordLines(comparison);
    }
    void ShowResult(const ShadowResult& result) override { m_frame.ShowShadowResult(result); }

private:
    MyFrame& m_frame;
};

void MyFrame::CreateShadowCoach() {
    m_shadowView = std::make_unique<ShadowingView>(*this);
    // The coach posts its results through CallAfter, so its calls on the view come back through
    // the window's event queue.
    m_coach = std::make_unique<ShadowCoach>(
        *m_shadowView, [this](std::function<void()> f) { CallAfter(std::move(f)); });
}

ShadowCoach& MyFrame::Shadowing() const {
    // CreateShadowCoach must have run first, because m_coach is used as it is.
    return *m_coach;
}

bool MyFrame::IsShadowRecording() const {
    return m_recorder && m_recorder->IsRecording();
}

bool MyFrame::IsShadowAnalysing() const {
    return m_coach && m_coach->Analysing();
}

void MyFrame::OnShadowRecord(wxCommandEvent&) {
    if (IsShadowRecording() || IsShadowAnalysing())
        return;
    // The take is as long as the upper canvas's play range, in samples at the model's rate, so the
    // model must be analysed and the range not empty.
    const int length = m_canvasPanelUp->m_playLength;
    if (!m_recordingReady || m_runActive || m_runFrames == 0 || IsRunCancelled() || length <= 0) {
        wxLogMessage(wxS("お手本の解析が終わってから録音してください。"));
        return;
    }
    const int rate = m_wavePara->m_sampleFreq;
    StopSound();
    auto recorder = std::make_unique<VoiceRecorder>();
    if (!recorder->Start(rate, RecordingSamplesFor(length, rate))) {
        wxLogMessage(wxS("録音デバイスを開けません。(%s)"), wxString::FromUTF8(recorder->Error()));
        return;
    }
    // From here m_recorder owns the recorder, until FinishShadowRecording or EndShadowing deletes
    // it.
    m_recorder = recorder.release();
    // One timer is made on the first take and restarted for every later one.
    if (!m_shadowTimer)
        m_shadowTimer = new wxTimer(this, ID_SHADOW_TICK_TIMER);
    m_shadowTimer->Start(kShadowTickMs, wxTIMER_CONTINUOUS);
    Shadowing().StartTake(
        ShadowModelOfRun(*m_workPara, rate, m_canvasPanelUp->m_playStart, length));
    // RecordingWithModel is read only after the take has started, and only then does the model
    // play along.
    if (Shadowing().RecordingWithModel())
        StartPlay(false);
}

void MyFrame::OnShadowWithModel(wxCommandEvent& event) {
    Shadowing().SetRecordWithModel(event.IsChecked());
}

void MyFrame::OnShadowTick(wxTimerEvent&) {
    if (!m_recorder)
        return;
    // While the model plays along, each tick gives the coach the frames captured and the frames
    // played, so it can measure the capture's lead.
    if (m_sound && Shadowing().RecordingWithModel())
        Shadowing().MeasureCaptureLead(m_recorder->Recorded(), m_sound->PlayedFrames());
    if (m_recorder->IsFull()) {
        FinishShadowRecording();
        return;
    }
    // For example, 48000 samples wanted and 24000 recorded at 16000 Hz leave 1.5 s, which is shown
    // as "あと 1.5 秒".
    const double rest =
        double(m_recorder->Wanted() - m_recorder->Recorded()) / m_recorder->SampleRate();
    SetStatusText(wxString::Format(wxS("録音中 あと %.1f 秒 (F10 で終了)"), rest), kStatusHelp);
}

bool MyFrame::EndShadowRecording() {
    if (!IsShadowRecording())
        return false;
    FinishShadowRecording();
    return true;
}

void MyFrame::FinishShadowRecording() {
    // The timer stops first so that no tick reaches the recorder after it is deleted, and the rate
    // is read before Stop and delete.
    m_shadowTimer->Stop();
    SetStatusText(wxEmptyString, kStatusHelp);
    const int rate = m_recorder->SampleRate();
    std::vector<int16_t> samples = m_recorder->Stop();
    delete m_recorder;
    m_recorder = nullptr;
    if (Shadowing().RecordingWithModel())
        StopSound();
    Shadowing().FinishTake(std::move(samples), rate, m_phraseName.utf8_string());
}

void MyFrame::ShowShadowResult(const ShadowResult& result) {
    // An unscored result changes nothing; a scored one is recorded as its overall score out of
    // 100, and only when the phrase has a name.
    if (!result.Scored())
        return;
    SetStatusText(wxString::FromUTF8(result.line), kStatusScore);
    m_canvasPanel->SetComparisonData(&Shadowing().Comparison().curves);
    ShowComparisonWords();
    if (!m_phraseName.empty())
        RecordScore(result.comparison.scores.overall, 100, kShadowingKind);
}

void MyFrame::OnPlayOwnVoice(wxCommandEvent&) {
    if (IsShadowRecording())
        return;
    const ShadowCoach& coach = Shadowing();
    if (coach.OwnVoice().empty()) {
        wxLogMessage(wxS("再生できる録音がありません。先にシャドーイング録音をしてください。"));
        return;
    }
    PlayOwnSamples(coach.OwnVoice(), coach.OwnVoiceRate());
}

void MyFrame::OnPlayModelThenOwnVoice(wxCommandEvent&) {
    if (IsShadowRecording())
        return;
    const int length = m_canvasPanelUp->m_playLength;
    const ShadowCoach& coach = Shadowing();
    if (coach.OwnVoice().empty()) {
        wxLogMessage(wxS("再生できる録音がありません。先にシャドーイング録音をしてください。"));
        return;
    }
    const int rate = m_wavePara->m_sampleFreq;
    m_wavePara->refreshPlayBuffer();
    // The model starts in the play buffer at the recording's position plus the play start; it must
    // end within m_length, and the rates must agree because the joined sound plays at one rate.
    const int first = m_wavePara->m_position + m_canvasPanelUp->m_playStart;
    if (!m_recordingReady || length <= 0 || first < 0 || first + length > m_wavePara->m_length ||
        rate != coach.OwnVoiceRate()) {
        wxLogMessage(wxS("この録音はいまのお手本と続けて再生できません。"));
        return;
    }
    PlayOwnSamples(ModelThenTake(m_wavePara->m_playBuffer + first, length, coach.OwnVoice(), rate),
                   rate);
}

// Plays samples that have no play line (one's own voice, after the model or not).
void MyFrame::PlayOwnSamples(const std::vector<int16_t>& samples, int rate) {
    StopSound();
    std::vector<unsigned char> image;
    WritePlayImage(image, samples.data(), int(samples.size()), rate, 16);
    delete m_sound;
    m_sound = new SoundPlayer();
    // If the player cannot be made, nothing plays and the tick is not started; if only Play fails,
    // the failure is reported and the tick still starts.
    if (!m_sound->Create(image.size(), image.data()))
        return;
    if (!m_sound->Play())
        ReportNoAudioDevice();
    // The play tick lets go of the device when the voice has been played.
    m_playingWithoutLine = true;
    m_refreshTimer->Start(kPlayTickMs, wxTIMER_CONTINUOUS);
}

void MyFrame::EndShadowing() {
    if (m_shadowTimer)
        m_shadowTimer->Stop();
    // The timer and the recorder are deleted without finishing the take, so a take in progress is
    // dropped and not analysed.
    delete m_shadowTimer;
    m_shadowTimer = nullptr;
    delete m_recorder;
    m_recorder = nullptr;
}
