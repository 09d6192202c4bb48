// A long recording, sentence by sentence: the session's SentenceTrack cuts it and decides
// which sentence comes; each one in turn becomes the current phrase here (the segment moves
// to it and the run analyses it).
#include "gui/frame/MyFrame.h"

#include "gui/SentenceListDialog.h"

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/LoadDefaults.h"
#include "core/phrase/ShiftJis.h"
#include "core/sentences/SentenceSegment.h"
#include "core/wave/CWavPara.h"
#include "gui/OverviewBar.h"
#include "gui/canvas/myCanvasPanel.h"
#include "platform/ProgramFolder.h"
#include "session/SentenceTrack.h"

namespace {

// The track's view: the frame's status line, overview bar and log.
class FrameSentenceView : public SentenceView {
public:
    // m_bar refers to the frame's pointer itself, not a copy of it, so each call uses whatever bar
    // m_overviewBar holds at that moment, even one set after this view was made.
    FrameSentenceView(wxFrame& frame, OverviewBar*& bar) : m_frame(frame), m_bar(bar) {}
    void ShowProgress(const std::string& text) override {
        m_frame.SetStatusText(wxString::FromUTF8(text), kStatusHelp);
    }
    void ShowOverview(const RecordingOverview* overview) override { m_bar->Show(overview); }
    void MarkSentence(double start, double end) override { m_bar->MarkSentence(start, end); }
    // The text is the argument of "%s", so a percent sign in it is printed as it stands rather
    // than read as a format.
    void Log(const std::string& utf8) override { wxLogMessage("%s", wxString::FromUTF8(utf8)); }

private:
    wxFrame& m_frame;
    OverviewBar*& m_bar; // made with the controls
};

} // namespace

void MyFrame::CreateSentenceTrack() {
    // The view is made first because the track keeps a reference to it; the track's posted tasks
    // go through CallAfter and so run on the GUI thread.
    m_views.sentences = std::make_unique<FrameSentenceView>(*this, m_overviewBar);
    m_sentenceTrack = std::make_unique<SentenceTrack>(
        *m_views.sentences, [this](std::function<void()> f) { CallAfter(std::move(f)); });
}

bool MyFrame::PrepareSentences(const std::string& base, const std::string& opened,
                               RecordingOverview overview) {
    SentenceInputs inputs;
    inputs.name = m_phraseName.utf8_string();
    inputs.openedPath = opened;
    inputs.wavPath = std::string(m_wavPath.fn_str());
    inputs.dataFolder = ProgramFolder();
    DescribeSentenceRecording(*m_wavePara, inputs);
    // The sources found beside base come first and the script is set afterwards, so the track
    // always receives the frame's script, converted from Shift-JIS to UTF-8, whatever the sources
    // held.
    inputs.sources = SentenceSourcesBeside(base);
    inputs.sources.script = ShiftJisToUtf8(m_script);
    return m_sentenceTrack->Cut(std::move(inputs), std::move(overview));
}

bool MyFrame::OpenSentence(int index) {
    if (index < 0 || index >= m_sentenceTrack->Count())
        return false;
    // While a run is active the sentence does not change, and the caller gets false just as for an
    // index out of range.
    if (m_runActive) {
        wxLogMessage(wxS("解析中のため文を移れませんでした。"));
        return false;
    }
    StopSound();
    const Sentence& sentence = m_sentenceTrack->At(index);
    const int rate = m_wavePara->m_sampleFreq;
    const SampleSpan span = SentenceSegment(sentence, rate, m_wavePara->m_fileSamples);
    // The canvases are emptied and the recording is marked not ready before the work buffers are
    // released, so neither drawing nor the live slice reads memory that is being sized anew.
    m_canvasPanelUp->ClearData();
    m_canvasPanel->ClearData();
    m_recordingReady = false;
    m_runBuffersOutOfChildren.Release(); // the work memory is sized anew
    // The limit is raised to fit the longest sentence segment at this rate, and it never drops
    // below the default.
    m_wavePara->m_maxLength =
        std::max<int>(CWavPara::kDefaultMaxLength, int(SentenceSegmentLimit(rate)));
    // A segment that cannot be set counts as kLoadNoMemory; otherwise the segment's defaults
    // decide the status, and only kLoadDone goes on.
    int status = m_wavePara->setSegment(int(span.offset), int(span.length)) == CWavPara::kOk
                     ? ApplySegmentDefaults(*m_wavePara, *m_workPara)
                     : int(kLoadNoMemory);
    if (status != kLoadDone) {
        wxLogMessage("%s", wxString::FromUTF8(LoadStatusMessage(status)));
        return false;
    }
    m_recordingReady = true;
    m_script = Utf8ToShiftJis(sentence.text);
    m_translation.clear();
    // A sentence without text leaves m_script empty, so the recording counts as opened without a
    // script and ReportNoScript reports it.
    m_openedWithoutScript = m_script.empty();
    HideScript();
    OnRecordingReplaced();
    m_sentenceTrack->Enter(index);
    reportAfterLoad();
    startRun(); // plays the sentence once analysed
    return true;
}

wxString MyFrame::HistoryName() const {
    // An empty key from the track falls back to the phrase's own name.
    const std::string key = m_sentenceTrack->HistoryKey();
    return key.empty() ? m_phraseName : wxString::FromUTF8(key);
}

wxString MyFrame::SaveName() const {
    const std::string name = m_sentenceTrack->SaveName();
    return name.empty() ? m_phraseName : wxString::FromUTF8(name);
}

void MyFrame::OnNextSentence(wxCommandEvent&) {
    // Step gives a negative index when there is no sentence to move to, and then nothing opens.
    const int index = m_sentenceTrack->Step(1);
    if (index >= 0)
        OpenSentence(index);
}

void MyFrame::OnPreviousSentence(wxCommandEvent&) {
    const int index = m_sentenceTrack->Step(-1);
    if (index >= 0)
        OpenSentence(index);
}

void MyFrame::OpenSentenceAt(double seconds) {
    const int index = m_sentenceTrack->IndexAt(seconds);
    if (index >= 0)
        OpenSentence(index);
}

wxArrayString MyFrame::SentenceListLines() const {
    wxArrayString lines;
    for (const std::string& line : m_sentenceTrack->ListLines())
        lines.Add(wxString::FromUTF8(line));
    return lines;
}

void MyFrame::OnSentenceList(wxCommandEvent&) {
    if (m_sentenceTrack->ReportNoSentences())
        return;
    const HistorySummary history = m_sentenceTrack->ListHistory();
    // The dialog gets each line through this callback, which reads history by reference; history
    // lives only until ShowModal returns.
    SentenceListDialog dialog(this, m_sentenceTrack->Count(), [this, &history](int index) {
        return wxString::FromUTF8(m_sentenceTrack->ListLine(index, history));
    });
    // With no current sentence Current is negative, so the list starts on the first line.
    dialog.SetSelection(std::max(0, m_sentenceTrack->Current()));
    if (dialog.ShowModal() == wxID_OK && dialog.GetSelection() >= 0)
        OpenSentence(dialog.GetSelection());
}
