// Shadowing: the learner repeats the play range into the microphone (the model is silent
// meanwhile, or plays along with "同時に録音"), the recording is analysed as the model was on a
// worker thread, compared with the model's tracks of the play range, scored in the log and the
// history, drawn in the lower canvas's comparison view, saved beside the phrase (unless no voice
// was heard in it), and can be played back, alone or after the model.
#include "gui/frame/MyFrame.h"
#include "platform/FileNameText.h"

#include <wx/datetime.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "core/analysis/CWorkMemory.h"
#include "core/library/ScoreHistory.h"
#include "core/playback/PlayTiming.h"
#include "core/shadowing/ShadowMessages.h"
#include "core/shadowing/ShadowSession.h"
#include "core/shadowing/ShadowTakes.h"
#include "core/wave/CWavPara.h"
#include "core/wave/PlayImage.h"
#include "gui/canvas/myCanvasPanel.h"
#include "platform/ProgramFolder.h"
#include "platform/SoundPlayer.h"
#include "platform/VoiceRecorder.h"
#include "platform/WavFileWriter.h"
#include "platform/WorkingFolder.h"

namespace {
constexpr int kShadowTickMs = 100;
const char* const kAnalysedCopyName = "shadow.wav"; // in the working folder
} // namespace

bool MyFrame::IsShadowRecording() const {
    return m_recorder && m_recorder->IsRecording();
}

void MyFrame::OnShadowRecord(wxCommandEvent&) {
    if (IsShadowRecording() || m_shadowAnalysing)
        return;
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
    const ShadowTrack whole = ShadowTrackOf(*m_workPara, rate);
    m_shadowModel = SliceShadowTrack(whole, m_canvasPanelUp->m_playStart, length,
                                     m_workPara->m_interval, m_workPara->m_ssftSize);
    m_shadowFirstFrame = SliceFirstFrame(whole.frames(), m_canvasPanelUp->m_playStart, length,
                                         m_workPara->m_interval, m_workPara->m_ssftSize);
    m_shadowFrameSeconds = double(m_workPara->m_interval) / rate;
    m_recorder = recorder.release();
    if (!m_shadowTimer)
        m_shadowTimer = new wxTimer(this, ID_SHADOW_TICK_TIMER);
    m_shadowTimer->Start(kShadowTickMs, wxTIMER_CONTINUOUS);
    m_recordingWithModel = m_recordWithModel;
    m_captureLead = -1;
    if (!m_recordingWithModel) {
        wxLogMessage(wxS("録音を始めました。お手本のあとについて話してください。"));
        return;
    }
    wxLogMessage(wxS("録音を始めました。お手本と同時に話してください。"));
    StartPlay(false);
}

void MyFrame::OnShadowWithModel(wxCommandEvent& event) {
    m_recordWithModel = event.IsChecked();
}

// The capture and the playback start at slightly different moments, and each device holds
// buffers of its own: the capture samples taken before the model's first sample was played
// are those recorded less those played, both counted by SDL at the same instant.
void MyFrame::MeasureCaptureLead() {
    if (!m_recordingWithModel || m_captureLead >= 0 || !m_sound)
        return;
    const int64_t played = m_sound->PlayedFrames();
    if (played > 0)
        m_captureLead = std::max(0, m_recorder->Recorded() - int(played));
}

void MyFrame::OnShadowTick(wxTimerEvent&) {
    if (!m_recorder)
        return;
    MeasureCaptureLead();
    if (m_recorder->IsFull()) {
        FinishShadowRecording();
        return;
    }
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
    m_shadowTimer->Stop();
    SetStatusText(wxEmptyString, kStatusHelp);
    const int rate = m_recorder->SampleRate();
    std::vector<int16_t> samples = m_recorder->Stop();
    delete m_recorder;
    m_recorder = nullptr;
    wxLogMessage(wxS("録音を終えました。(%.1f 秒)"), double(samples.size()) / rate);
    if (m_recordingWithModel) {
        m_recordingWithModel = false;
        StopSound();
        if (m_captureLead < 0) {
            wxLogMessage(wxS("お手本の再生と録音の時間差を測れませんでした。"));
        } else {
            const int lead = std::min(m_captureLead, int(samples.size()));
            samples.erase(samples.begin(), samples.begin() + lead);
            wxLogMessage(wxS("お手本の再生までの %d ms を録音から除きました。"),
                         int(int64_t(lead) * 1000 / rate));
        }
    }
    if (samples.empty())
        return;
    m_ownVoice.swap(samples);
    m_ownVoiceFile.clear();
    m_ownVoiceRate = rate;
    // Named when it ends; saved once the analysis has heard a voice in it.
    const std::string stamp = wxDateTime::Now().Format("%Y%m%d-%H%M%S").utf8_string();
    m_ownVoiceSaveName = ShadowWavName(m_phraseName.utf8_string(), stamp);
    const std::string folder = WorkingFolder();
    const std::string path = folder + kAnalysedCopyName;
    if (folder.empty() || !WriteMonoWavFile(path, m_ownVoice, rate)) {
        wxLogMessage(wxS("録音を解析用に書き出せませんでした。"));
        SaveShadowRecording(-1); // not analysed: kept all the same
        return;
    }
    StartShadowAnalysis(path, int(m_ownVoice.size()));
}

// Beside the phrase in the program folder, when the phrase has a name; a score (>= 0) goes to
// the phrase's take index.
void MyFrame::SaveShadowRecording(int score) {
    const std::string name = m_ownVoiceSaveName;
    const std::string folder = ProgramFolder();
    if (name.empty() || folder.empty())
        return;
    const wxString path = FileNameText(folder + name);
    if (!WriteMonoWavFile(folder + name, m_ownVoice, m_ownVoiceRate)) {
        wxLogMessage(wxS("録音を %s に保存できませんでした。"), path);
        return;
    }
    m_ownVoiceFile = name;
    wxLogMessage(wxS("録音を %s に保存しました。"), path);
    if (score < 0)
        return;
    const std::string index = folder + ShadowTakeIndexName(m_phraseName.utf8_string());
    std::ofstream out(index, std::ios::app | std::ios::binary);
    out << ShadowTakeIndexLine(name, score);
    if (!out.flush())
        wxLogMessage(wxS("%s に得点を書き込めませんでした。"), FileNameText(index));
}

// The worker owns copies of everything it reads; its result comes back by CallAfter.
void MyFrame::StartShadowAnalysis(const std::string& path, int samples) {
    if (m_shadowWorker.joinable())
        m_shadowWorker.join();
    m_shadowAnalysing = true;
    wxLogMessage(wxS("録音を解析しています。"));
    m_shadowWorker = std::thread(
        [this, path, samples, model = m_shadowModel, frameSeconds = m_shadowFrameSeconds]() {
            const LearnerAnalysis learner = AnalyseRecordingFile(path, samples);
            ShadowComparison comparison;
            if (learner.ok)
                comparison = CompareShadowing(model, learner.track, frameSeconds);
            CallAfter([this, ok = learner.ok, error = learner.error, comparison]() {
                ShowShadowResult(ok, error, comparison);
            });
        });
}

void MyFrame::ShowShadowResult(bool analysed, const std::string& error,
                               const ShadowComparison& comparison) {
    if (m_shadowWorker.joinable())
        m_shadowWorker.join();
    m_shadowAnalysing = false;
    if (!analysed) {
        wxLogMessage(wxS("録音を解析できませんでした。(%s)"), wxString::FromUTF8(error));
        SaveShadowRecording(-1);
        return;
    }
    const wxString line = wxString::FromUTF8(ShadowResultLine(comparison));
    wxLogMessage("%s", line);
    for (const std::string& advice : ShadowAdviceLines(comparison))
        wxLogMessage("%s", wxString::FromUTF8(advice));
    if (comparison.status == kShadowScored)
        LogWordFeedback(comparison);
    if (comparison.status == kShadowNoVoice) {
        wxLogMessage(wxS("声のない録音は保存しません。"));
        return;
    }
    const bool scored = comparison.status == kShadowScored;
    SaveShadowRecording(scored ? comparison.scores.overall : -1);
    if (!scored)
        return;
    SetStatusText(line, kStatusScore);
    m_shadowComparison = comparison;
    m_canvasPanel->SetComparisonData(&m_shadowComparison.curves);
    ShowComparisonWords();
    if (!m_phraseName.empty())
        RecordScore(comparison.scores.overall, 100, kShadowingKind);
}

void MyFrame::OnPlayOwnVoice(wxCommandEvent&) {
    if (IsShadowRecording())
        return;
    if (m_ownVoice.empty()) {
        wxLogMessage(wxS("再生できる録音がありません。先にシャドーイング録音をしてください。"));
        return;
    }
    PlayOwnSamples(m_ownVoice, m_ownVoiceRate);
}

void MyFrame::OnPlayModelThenOwnVoice(wxCommandEvent&) {
    if (IsShadowRecording())
        return;
    const int length = m_canvasPanelUp->m_playLength;
    if (m_ownVoice.empty()) {
        wxLogMessage(wxS("再生できる録音がありません。先にシャドーイング録音をしてください。"));
        return;
    }
    const int rate = m_wavePara->m_sampleFreq;
    m_wavePara->refreshPlayBuffer();
    const int first = m_wavePara->m_position + m_canvasPanelUp->m_playStart;
    if (!m_recordingReady || length <= 0 || first < 0 || first + length > m_wavePara->m_length ||
        rate != m_ownVoiceRate) {
        wxLogMessage(wxS("この録音はいまのお手本と続けて再生できません。"));
        return;
    }
    PlayOwnSamples(ModelThenTake(m_wavePara->m_playBuffer + first, length, m_ownVoice, rate), rate);
}

// Plays samples that have no play line (one's own voice, after the model or not).
void MyFrame::PlayOwnSamples(const std::vector<int16_t>& samples, int rate) {
    StopSound();
    std::vector<unsigned char> image;
    WritePlayImage(image, samples.data(), int(samples.size()), rate, 16);
    delete m_sound;
    m_sound = new SoundPlayer();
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
    delete m_shadowTimer;
    m_shadowTimer = nullptr;
    delete m_recorder;
    m_recorder = nullptr;
    if (m_shadowWorker.joinable())
        m_shadowWorker.join();
}
