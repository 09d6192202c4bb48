// The sentences of a long recording found in its sound: the word aligner runs over the whole
// recording on a worker (reporting by CallAfter, its progress in the status line) while the
// estimate from the pauses or the subtitles' times is in use; its times replace the
// estimate's when they arrive. A transcript the aligner does not find in the recording gives
// way to the sentences cut at pauses.
#include "gui/frame/MyFrame.h"

#include <atomic>

#include "core/sentences/PauseSentences.h"
#include "core/sentences/SentenceSegment.h"
#include "gui/OverviewBar.h"
#include "platform/words/SentenceAligner.h"

// One alignment: its worker, told to stop by cancel.
struct MyFrame::SentenceJob {
    std::atomic<bool> cancel{false};
    std::thread worker;
};

void MyFrame::StartSentenceAlignment(SentenceSource source) {
    CancelSentenceAlignment();
    m_sentenceSource = source;
    const SpeechModel model = DefaultSpeechModel();
    if (!model.Present())
        return; // the estimate stays; the words' own line says the model is missing
    m_sentenceJob = new SentenceJob;
    SentenceJob* job = m_sentenceJob;
    const int generation = m_sentenceGeneration;
    // The worker reads copies and the file itself: the frame's members belong to this thread.
    job->worker = std::thread([this, job, generation, model, sentences = m_sentences,
                               overview = m_overview, path = std::string(m_wavPath.fn_str())] {
        int shown = -1;
        const SentenceAlignment alignment = AlignSentences(
            sentences, path, overview, model,
            [&](int percent) {
                if (percent == shown)
                    return;
                shown = percent;
                CallAfter([this, generation, percent] {
                    ShowSentenceAlignProgress(generation, percent);
                });
            },
            &job->cancel);
        CallAfter(
            [this, generation, alignment] { FinishSentenceAlignment(generation, alignment); });
    });
}

void MyFrame::CancelSentenceAlignment() {
    ++m_sentenceGeneration; // what is still on its way is dropped
    if (m_sentenceJob == nullptr)
        return;
    m_sentenceJob->cancel = true;
    m_sentenceJob->worker.join(); // it stops within one piece of a few seconds' sound
    delete m_sentenceJob;
    m_sentenceJob = nullptr;
    SetStatusText(wxEmptyString, kStatusHelp);
}

void MyFrame::ShowSentenceAlignProgress(int generation, int percent) {
    if (generation == m_sentenceGeneration)
        SetStatusText(wxString::Format(wxS("文の区切りを調べています %d %%"), percent),
                      kStatusHelp);
}

void MyFrame::FinishSentenceAlignment(int generation, const SentenceAlignment& alignment) {
    if (generation != m_sentenceGeneration || alignment.status == kWordsCancelled)
        return;
    if (m_sentenceJob != nullptr) {
        m_sentenceJob->worker.join(); // its last step was posting this
        delete m_sentenceJob;
        m_sentenceJob = nullptr;
    }
    SetStatusText(wxEmptyString, kStatusHelp);
    const double at = m_sentence >= 0 ? m_sentences[m_sentence].start : 0.0;
    if (alignment.status == kWordsAligned && alignment.sentences.size() == m_sentences.size()) {
        m_sentences = alignment.sentences;
        if (alignment.skippedSeconds >= 1.0)
            wxLogMessage(
                wxS("文の区切りを音声に合わせました。(文字起こしにない %d 秒は飛ばしました)"),
                int(alignment.skippedSeconds));
        else
            wxLogMessage(wxS("文の区切りを音声に合わせました。"));
    } else if (alignment.status == kWordsMismatch && m_sentenceSource == kSentencesFromTranscript) {
        SentenceList pieces = CutAtPauses(m_overview);
        if (pieces.empty())
            return;
        wxLogMessage(wxS("文字起こしと音声が一致しないため、間の取り方で文に分けました。"));
        m_sentences = std::move(pieces);
        m_sentenceTextSeen.assign(m_sentences.size(), false);
        m_sentence = m_sentence >= 0 ? SentenceAt(m_sentences, at) : -1;
        wxLogMessage(wxS("文に分けました。(%d 文)"), int(m_sentences.size()));
        RecordSentenceCount();
    } else {
        wxLogMessage(wxS("文の区切りを音声に合わせられなかったため、推定の区切りを使います。"));
        return;
    }
    if (m_sentence >= 0)
        m_overviewBar->MarkSentence(m_sentences[m_sentence].start, m_sentences[m_sentence].end);
}
