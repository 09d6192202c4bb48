// The words of the script in the recording: aligned on a worker after each analysis (a new
// load or run drops the alignment under way), shown as the word strip on the waveform and as
// the model's word boundaries on the comparison, and played word by word: a clicked box, the
// next and previous word ("練習" menu, Alt+→ / Alt+←) and, after a check, the missed words.
#include "gui/frame/MyFrame.h"

#include <atomic>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/LoadDefaults.h"
#include "core/canvas/CanvasArithmetic.h"
#include "core/phrase/Dictation.h"
#include "core/playback/PlayTiming.h"
#include "core/shadowing/ShadowWordFeedback.h"
#include "core/wave/CWavPara.h"
#include "core/wave/PlayImage.h"
#include "gui/ShiftJisText.h"
#include "gui/canvas/myCanvasPanel.h"
#include "platform/SoundPlayer.h"
#include "platform/words/WordAligner.h"
#include "session/ShadowCoach.h"

// One alignment: its worker, told to stop by cancel, and done once it has reported.
struct MyFrame::WordJob {
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::thread worker;
};

namespace {

// Joins and deletes the jobs whose workers have finished; with wait, all of them.
void reapWordJobs(std::vector<MyFrame::WordJob*>& jobs, bool wait) {
    for (auto it = jobs.begin(); it != jobs.end();) {
        MyFrame::WordJob* job = *it;
        if (!wait && !job->done) {
            ++it;
            continue;
        }
        if (job->worker.joinable())
            job->worker.join();
        delete job;
        it = jobs.erase(it);
    }
}

void logWords(const std::string& utf8) {
    if (!utf8.empty())
        wxLogMessage("%s", wxString::FromUTF8(utf8));
}

} // namespace

void MyFrame::StartWordAlignment() {
    CancelWordAlignment();
    if (m_script.empty() || !m_recordingReady || !m_wavePara)
        return; // no script: the recording shows no words
    const SpeechModel model = DefaultSpeechModel();
    if (!model.Present()) {
        if (!m_wordModelMissingReported)
            logWords(WordAlignMessage(kWordsNoModel, 0));
        m_wordModelMissingReported = true;
        return;
    }
    m_scriptWords = ScriptWordsOf(m_script);
    // The worker reads a copy: the recording's buffers belong to the GUI thread.
    m_wavePara->refreshPlayBuffer();
    std::vector<std::int16_t> samples(m_wavePara->m_playBuffer,
                                      m_wavePara->m_playBuffer + m_wavePara->m_length);
    const int rate = m_wavePara->m_sampleFreq;
    WordJob* job = new WordJob;
    m_wordJobs.push_back(job);
    const int generation = m_wordGeneration;
    job->worker = std::thread([this, job, generation, model, rate, words = m_scriptWords,
                               samples = std::move(samples)] {
        const WordAlignment alignment =
            AlignWords(words, samples.data(), samples.size(), rate, model, &job->cancel);
        // Done before the result is posted: the GUI thread reaps the job when the result
        // arrives (joining waits for this thread's last step), else it would stay listed.
        job->done = true;
        CallAfter([this, generation, alignment] { FinishWordAlignment(generation, alignment); });
    });
}

void MyFrame::CancelWordAlignment() {
    ++m_wordGeneration; // a result still on its way is dropped
    for (WordJob* job : m_wordJobs)
        job->cancel = true;
    reapWordJobs(m_wordJobs, false);
    m_wordSpans.clear();
    m_wordRange = WordRange{};
    if (m_canvasPanelUp)
        m_canvasPanelUp->ClearWordStrip();
    if (m_canvasPanel)
        m_canvasPanel->SetComparisonWords({}, {});
}

void MyFrame::EndWordAlignment() {
    for (WordJob* job : m_wordJobs)
        job->cancel = true;
    reapWordJobs(m_wordJobs, true);
}

void MyFrame::FinishWordAlignment(int generation, const WordAlignment& alignment) {
    reapWordJobs(m_wordJobs, false);
    if (generation != m_wordGeneration || alignment.status == kWordsCancelled)
        return;
    if (alignment.status == kWordsNoModel) {
        if (!m_wordModelMissingReported)
            logWords(WordAlignMessage(kWordsNoModel, 0));
        m_wordModelMissingReported = true;
        return;
    }
    logWords(WordAlignMessage(alignment.status, static_cast<int>(alignment.spans.size())));
    if (alignment.status != kWordsAligned)
        return;
    m_wordSpans = alignment.spans;
    ShowWordStrip();
}

void MyFrame::SetWordStripText(WordStripText text) {
    m_wordStripText = text;
    ShowWordStrip();
}

void MyFrame::ShowWordStrip() {
    if (m_wordSpans.empty() || m_wordSpans.size() != m_scriptWords.size()) {
        ShowComparisonWords();
        return;
    }
    const bool checked =
        m_wordStripText == kStripCheckedWords && m_wordMatched.size() == m_scriptWords.size();
    const WordStripText text =
        checked || m_wordStripText != kStripCheckedWords ? m_wordStripText : kStripNoText;
    std::vector<wxString> texts;
    for (const std::string& sjis : WordBoxTexts(m_scriptWords, text, m_wordMatched))
        texts.push_back(FromShiftJis(sjis));
    std::vector<bool> missed(m_scriptWords.size(), false);
    for (size_t i = 0; checked && i < missed.size(); ++i)
        missed[i] = !m_wordMatched[i];
    m_canvasPanelUp->SetWordStrip(m_wordSpans, texts, missed);
    ShowComparisonWords();
}

// Where the model's words lie on the comparison's curves of count entries.
std::vector<WordMark> MyFrame::ComparisonWordMarks(int count) const {
    return WordMarksOnCurve(m_wordSpans, Shadowing().Model().firstFrame, count,
                            m_workPara->m_interval, m_workPara->m_ssftSize);
}

// The model's word boundaries on the comparison of the last shadowing, with their words
// when the script may be shown.
void MyFrame::ShowComparisonWords() {
    const size_t count = Shadowing().Comparison().curves.modelSemitones.size();
    if (!m_canvasPanel || count < 2 || m_wordSpans.size() != m_scriptWords.size()) {
        if (m_canvasPanel)
            m_canvasPanel->SetComparisonWords({}, {});
        return;
    }
    const std::vector<WordMark> marks = ComparisonWordMarks(static_cast<int>(count));
    const std::vector<std::string> texts = WordBoxTexts(
        m_scriptWords, m_wordStripText == kStripNoText ? kStripNoText : kStripScriptWords, {});
    std::vector<double> indices;
    std::vector<wxString> words;
    for (const WordMark& mark : marks) {
        indices.push_back(mark.index);
        words.push_back(FromShiftJis(texts[mark.word]));
    }
    m_canvasPanel->SetComparisonWords(indices, words);
}

// The words a scored attempt departed from most, named as the strip would show them: by their
// number while the script is hidden.
std::vector<std::string> MyFrame::ComparisonWordLines(const ShadowComparison& comparison) const {
    if (m_wordSpans.size() != m_scriptWords.size())
        return {};
    return ShadowWordLines(comparison, m_wordSpans, Shadowing().Model().firstFrame,
                           m_workPara->m_interval, m_workPara->m_ssftSize,
                           WordFeedbackNames(m_scriptWords, m_wordStripText == kStripNoText));
}

// Makes the words the play range, shows it as the band, and plays it (practice speed, loop).
void MyFrame::PlayWords(WordRange range) {
    const SampleRange samples = SamplesOfWords(m_wordSpans, range);
    if (samples.length <= 0)
        return;
    m_wordRange = range;
    m_canvasPanelUp->ShowPlayRange(samples.start, samples.length);
    PlayRange();
}

bool MyFrame::WordRangeIsPlayRange() const {
    const SampleRange samples = SamplesOfWords(m_wordSpans, m_wordRange);
    return samples.length > 0 && samples.start == m_canvasPanelUp->m_playStart &&
           samples.length == m_canvasPanelUp->m_playLength;
}

void MyFrame::ProcPlayWord(int word, bool extend) {
    if (word < 0 || word >= static_cast<int>(m_wordSpans.size()))
        return;
    const WordRange anchor = extend && WordRangeIsPlayRange() ? m_wordRange : WordRange{};
    PlayWords(ExtendWordRange(anchor, word));
}

void MyFrame::OnNextWord(wxCommandEvent&) {
    StepWord(NextWordRange);
}

void MyFrame::OnPreviousWord(wxCommandEvent&) {
    StepWord(PreviousWordRange);
}

// Plays the word after or before the words of the play range (from the start when the range
// is not a word range).
void MyFrame::StepWord(WordRange (*step)(WordRange, int)) {
    if (m_wordSpans.empty()) {
        wxLogMessage(wxS("語の位置がわからないため、語ごとに再生できません。"));
        return;
    }
    const WordRange current = WordRangeIsPlayRange() ? m_wordRange : WordRange{};
    PlayWords(step(current, static_cast<int>(m_wordSpans.size())));
}

// Each missed word on its own with a little sound around it, silence between them, at the
// practice speed; no play line (the sound is not the play range).
void MyFrame::OnMissedWords(wxCommandEvent&) {
    if (m_wordMatched.empty() || m_wordMatched.size() != m_scriptWords.size() ||
        m_wordStripText != kStripCheckedWords) {
        wxLogMessage(wxS("先に書き取りを確認してください。"));
        return;
    }
    std::vector<int> missed;
    for (size_t i = 0; i < m_wordMatched.size(); ++i) {
        if (!m_wordMatched[i])
            missed.push_back(static_cast<int>(i));
    }
    if (missed.empty()) {
        wxLogMessage(wxS("聞き逃した語はありません。"));
        return;
    }
    if (m_wordSpans.size() != m_wordMatched.size()) {
        wxLogMessage(wxS("語の位置がわからないため、語ごとに再生できません。"));
        return;
    }
    if (IsShadowRecording() || !m_wavePara || IsTooLowToPlay(m_wavePara->m_sampleFreq))
        return;
    StopSound();
    m_wavePara->refreshPlayBuffer();
    const std::vector<std::int16_t> sound =
        MissedWordsSound(m_wavePara->m_playBuffer, m_wavePara->m_length, m_wavePara->m_sampleFreq,
                         m_wordSpans, missed, m_playSpeed);
    std::vector<unsigned char> image;
    WritePlayImage(image, sound.data(), static_cast<int>(sound.size()), m_wavePara->m_sampleFreq,
                   m_wavePara->m_quantBit);
    delete m_sound;
    m_sound = new SoundPlayer();
    if (!m_sound->Create(image.size(), image.data()))
        return;
    m_sound->SetSpeed(m_playSpeed);
    m_sound->SetLoop(false);
    wxLogMessage(wxS("聞き逃した語を再生します。(%d 語)"), static_cast<int>(missed.size()));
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
