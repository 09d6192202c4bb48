// The window's side of the words of the script (the word track holds them): the alignment
// started after each analysis, the comparison's word marks and feedback, and the word-by-word
// commands: a clicked box, the next and previous word ("練習" menu, Alt+→ / Alt+←) and, after a
// check, the missed words.
#include "gui/frame/MyFrame.h"

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/LoadDefaults.h"
#include "core/playback/PlayTiming.h"
#include "core/wave/CWavPara.h"
#include "core/wave/PlayImage.h"
#include "gui/canvas/myCanvasPanel.h"
#include "platform/SoundPlayer.h"
#include "session/ShadowCoach.h"

// The word track's view in the window: its UTF-8 texts as wx strings on the canvases (read
// at each call: they are made after the view) and the log.
class MyFrame::WordsView : public WordTrackView {
public:
    explicit WordsView(MyFrame& frame) : m_frame(frame) {}
    void ShowWordStrip(const std::vector<WordSpan>& spans, const std::vector<std::string>& texts,
                       const std::vector<bool>& missed) override;
    void ShowComparisonWords(const std::vector<double>& indices,
                             const std::vector<std::string>& texts) override;
    void Log(const std::string& line) override;

private:
    MyFrame& m_frame;
};

namespace {

std::vector<wxString> wxTexts(const std::vector<std::string>& utf8) {
    std::vector<wxString> texts;
    texts.reserve(utf8.size());
    for (const std::string& text : utf8)
        texts.push_back(wxString::FromUTF8(text));
    return texts;
}

} // namespace

void MyFrame::WordsView::ShowWordStrip(const std::vector<WordSpan>& spans,
                                       const std::vector<std::string>& texts,
                                       const std::vector<bool>& missed) {
    if (m_frame.m_canvasPanelUp)
        m_frame.m_canvasPanelUp->SetWordStrip(spans, wxTexts(texts), missed);
}

void MyFrame::WordsView::ShowComparisonWords(const std::vector<double>& indices,
                                             const std::vector<std::string>& texts) {
    if (m_frame.m_canvasPanel)
        m_frame.m_canvasPanel->SetComparisonWords(indices, wxTexts(texts));
}

void MyFrame::WordsView::Log(const std::string& line) {
    wxLogMessage("%s", wxString::FromUTF8(line));
}

void MyFrame::CreateWordTrack() {
    m_wordView = std::make_unique<WordsView>(*this);
    m_words = std::make_unique<WordTrack>(
        *m_wordView, [this](std::function<void()> f) { CallAfter(std::move(f)); });
}

namespace {

void logLine(const std::string& utf8) {
    if (!utf8.empty())
        wxLogMessage("%s", wxString::FromUTF8(utf8));
}

} // namespace

// The worker reads a copy of the recording: its buffers belong to the GUI thread.
void MyFrame::StartWordAlignment() {
    if (!m_recordingReady || !m_wavePara) {
        m_words->Cancel();
        return;
    }
    m_wavePara->refreshPlayBuffer();
    m_words->Start(m_script,
                   std::vector<std::int16_t>(m_wavePara->m_playBuffer,
                                             m_wavePara->m_playBuffer + m_wavePara->m_length),
                   m_wavePara->m_sampleFreq);
}

// The model's word boundaries on the comparison of the last shadowing.
void MyFrame::ShowComparisonWords() {
    m_words->SetComparisonCurve(
        static_cast<int>(Shadowing().Comparison().curves.modelSemitones.size()),
        ComparisonCurvePlace());
}

// The words a scored attempt departed from most, named as the strip would show them.
std::vector<std::string> MyFrame::ComparisonWordLines(const ShadowComparison& comparison) const {
    return m_words->FeedbackLines(comparison, ComparisonCurvePlace());
}

CurvePlace MyFrame::ComparisonCurvePlace() const {
    return {Shadowing().Model().firstFrame, m_workPara->m_interval, m_workPara->m_ssftSize};
}

SampleRange MyFrame::CanvasPlayRange() const {
    return {m_canvasPanelUp->m_playStart, m_canvasPanelUp->m_playLength};
}

// Makes the words' samples the play range, shows it as the band, and plays it (practice
// speed, loop).
void MyFrame::PlayWords(SampleRange samples) {
    if (samples.length <= 0)
        return;
    m_canvasPanelUp->ShowPlayRange(samples.start, samples.length);
    PlayRange();
}

void MyFrame::ProcPlayWord(int word, bool extend) {
    PlayWords(m_words->ClickedWord(word, extend, CanvasPlayRange()));
}

void MyFrame::OnNextWord(wxCommandEvent&) {
    const WordPlay play = m_words->NextWord(CanvasPlayRange());
    logLine(play.line);
    PlayWords(play.samples);
}

void MyFrame::OnPreviousWord(wxCommandEvent&) {
    const WordPlay play = m_words->PreviousWord(CanvasPlayRange());
    logLine(play.line);
    PlayWords(play.samples);
}

// Each missed word on its own with a little sound around it, silence between them, at the
// practice speed; no play line (the sound is not the play range).
void MyFrame::OnMissedWords(wxCommandEvent&) {
    const MissedWords missed = m_words->Missed();
    if (missed.words.empty()) {
        logLine(missed.line);
        return;
    }
    if (IsShadowRecording() || !m_wavePara || IsTooLowToPlay(m_wavePara->m_sampleFreq))
        return;
    StopSound();
    m_wavePara->refreshPlayBuffer();
    const std::vector<std::int16_t> sound = m_words->MissedWordsSound(
        m_wavePara->m_playBuffer, m_wavePara->m_length, m_wavePara->m_sampleFreq, m_playSpeed);
    std::vector<unsigned char> image;
    WritePlayImage(image, sound.data(), static_cast<int>(sound.size()), m_wavePara->m_sampleFreq,
                   m_wavePara->m_quantBit);
    delete m_sound;
    m_sound = new SoundPlayer();
    if (!m_sound->Create(image.size(), image.data()))
        return;
    m_sound->SetSpeed(m_playSpeed);
    m_sound->SetLoop(false);
    logLine(missed.line);
    if (!m_sound->Play()) {
        ReportNoAudioDevice();
        m_sound->KeepTime(static_cast<int>(sound.size()), m_wavePara->m_sampleFreq);
    }
    // The play tick lets go of the device when the words have been played.
    m_playingWithoutLine = true;
    m_refreshTimer->Start(kPlayTickMs, wxTIMER_CONTINUOUS);
}

// A text control turns Ctrl+M into Enter (the dictation check) before the menu sees it.
void MyFrame::OnMissedWordsKey(wxKeyEvent& event) {
    if (event.GetKeyCode() != 'M' || event.GetModifiers() != wxMOD_CONTROL) {
        event.Skip();
        return;
    }
    wxCommandEvent command(wxEVT_MENU, ID_MISSED_WORDS);
    command.SetEventObject(this);
    ProcessWindowEvent(command);
}
