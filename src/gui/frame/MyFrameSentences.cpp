// A long recording, sentence by sentence: the load's one pass over the whole file makes
// its overview, the sentences come from subtitles, a transcript or the pauses, and each one
// in turn becomes the current phrase (the segment moves to it and the run analyses it).
#include "gui/frame/MyFrame.h"
#include "platform/FileNameText.h"

#include <wx/choicdlg.h>

#include <fstream>
#include <sstream>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/LoadDefaults.h"
#include "core/library/FileStart.h"
#include "core/library/ScoreHistory.h"
#include "core/library/SentenceRecordings.h"
#include "core/phrase/ShiftJis.h"
#include "core/sentences/PauseSentences.h"
#include "core/sentences/SentenceKeys.h"
#include "core/sentences/SentenceSegment.h"
#include "core/sentences/SubtitleCues.h"
#include "core/sentences/TranscriptSentences.h"
#include "core/wave/CWavPara.h"
#include "gui/OverviewBar.h"
#include "gui/canvas/myCanvasPanel.h"
#include "platform/AtomicFile.h"
#include "platform/ProgramFolder.h"

namespace {

wxString timeText(double seconds) {
    const int whole = static_cast<int>(seconds);
    return wxString::Format("%d:%02d", whole / 60, whole % 60);
}

void logSubtitleRefusal(const std::string& path, const SubtitleRead& read) {
    const wxString name = FileNameText(path);
    switch (read.status) {
    case kSubtitlesEmpty:
        wxLogMessage(wxS("%s には字幕がないため使いませんでした。"), name);
        break;
    case kSubtitlesNotText:
        wxLogMessage(wxS("%s は UTF-8 のテキストではないため使いませんでした。"), name);
        break;
    case kSubtitlesUnreadable:
        wxLogMessage(wxS("%s を読めないため使いませんでした。"), name);
        break;
    default:
        wxLogMessage(wxS("%s の %d 番目の字幕の時刻が正しくないため、時刻は使いませんでした。"),
                     name, read.badCue);
        break;
    }
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

// The subtitles beside the recording, checked: their sentences with times, or (times
// refused) their texts in texts; logs what it refuses.
static SentenceList sentencesFromSubtitles(const std::string& base, double seconds,
                                           std::vector<std::string>& texts, bool& found) {
    found = false;
    for (const char* extension : {".srt", ".vtt"}) {
        const std::string path = base + extension;
        SubtitleRead read = ReadSubtitleFile(path);
        if (read.status == kSubtitlesMissing)
            continue;
        found = true;
        CheckCueTimes(read, seconds);
        if (read.status == kSubtitlesRead)
            return CueSentences(read.cues);
        logSubtitleRefusal(path, read);
        if (read.status >= kSubtitlesBackward)
            for (const Sentence& s : CueSentences(read.cues))
                texts.push_back(s.text);
        return SentenceList();
    }
    return SentenceList();
}

bool MyFrame::PrepareSentences(const std::string& base, RecordingOverview overview) {
    m_sentences.clear();
    m_sentence = -1;
    m_overviewBar->Show(nullptr);
    const bool longRecording = m_wavePara->m_fileSamples > m_wavePara->m_length;
    std::vector<std::string> texts;
    bool subtitles = false;
    SentenceList timed = sentencesFromSubtitles(
        base, double(m_wavePara->m_fileSamples) / std::max(1, m_wavePara->m_sampleFreq), texts,
        subtitles);
    if (timed.empty() && texts.empty()) {
        bool fromShiftJis = false;
        if (longRecording)
            ReadTranscriptFile(base + ".txt", texts, fromShiftJis);
        if (texts.empty())
            texts = SplitSentences(ShiftJisToUtf8(m_script), false);
    }
    if (!longRecording && !subtitles && texts.size() <= 1)
        return false; // one phrase, as it always was

    if (overview.samples == 0) {
        wxLogMessage(wxS("%s 全体を読めないため、文に分けませんでした。"), m_wavPath);
        return false;
    }
    m_overview = std::move(overview);
    SentenceSource source = timed.empty() ? kSentencesFromPauses : kSentencesFromSubtitles;
    if (timed.empty() && !texts.empty()) {
        if (SpreadTranscript(texts, m_overview, timed) == kSpreadDone)
            source = kSentencesFromTranscript;
        else
            wxLogMessage(wxS("文字起こしと音声が一致しないため、間の取り方で文に分けました。"));
    }
    if (timed.empty())
        timed = CutAtPauses(m_overview);
    if (timed.size() < 2 && !longRecording) {
        m_overview = RecordingOverview();
        return false;
    }
    if (timed.empty()) {
        wxLogMessage(wxS("話し声が見つからないため、文に分けませんでした。"));
        m_overview = RecordingOverview();
        return false;
    }
    m_sentences = std::move(timed);
    m_sentenceTextSeen.assign(m_sentences.size(), false);
    wxLogMessage(wxS("文に分けました。(%d 文)"), int(m_sentences.size()));
    m_overviewBar->Show(&m_overview);
    if (source != kSentencesFromPauses)
        StartSentenceAlignment(source);
    return true;
}

int MyFrame::ResumeSentence() const {
    const std::string history = readWholeFile(ProgramFolder() + kHistoryFileName);
    const int last = LastSentencePractised(history, m_phraseName.utf8_string());
    return (last >= 1 && last <= int(m_sentences.size())) ? last - 1 : 0;
}

void MyFrame::RecordSentenceCount() {
    const std::string folder = ProgramFolder();
    if (folder.empty() || m_sentences.empty())
        return;
    const std::string path = folder + kSentenceRecordingsFileName;
    std::vector<SentenceRecording> recordings;
    const int read = ReadSentenceRecordings(path, recordings);
    const int update =
        read == kFileRead || read == kFileMissing
            ? RememberSentenceRecording(recordings, {m_phraseName.utf8_string(),
                                                     int(m_sentences.size()), m_sentencesPath})
            : int(kRecordingRefused);
    if (update == kRecordingUnchanged ||
        (update == kRecordingChanged &&
         WriteFileAtomically(path, SentenceRecordingsText(recordings))))
        return;
    wxLogMessage(wxS("%s を練習帳に載せられませんでした。"), FileNameText(m_sentencesPath));
}

bool MyFrame::OpenSentence(int index) {
    if (index < 0 || index >= int(m_sentences.size()))
        return false;
    if (m_runActive) {
        wxLogMessage(wxS("解析中のため文を移れませんでした。"));
        return false;
    }
    StopSound();
    const Sentence& sentence = m_sentences[index];
    const int rate = m_wavePara->m_sampleFreq;
    const SampleSpan span = SentenceSegment(sentence, rate, m_wavePara->m_fileSamples);
    m_canvasPanelUp->ClearData();
    m_canvasPanel->ClearData();
    m_recordingReady = false;
    m_runBuffersOutOfChildren.Release(); // the work memory is sized anew
    m_wavePara->m_maxLength =
        std::max<int>(CWavPara::kDefaultMaxLength, int(SentenceSegmentLimit(rate)));
    int status = m_wavePara->setSegment(int(span.offset), int(span.length)) == CWavPara::kOk
                     ? ApplySegmentDefaults(*m_wavePara, *m_workPara)
                     : int(kLoadNoMemory);
    if (status != kLoadDone) {
        wxLogMessage("%s", wxString::FromUTF8(LoadStatusMessage(status)));
        return false;
    }
    m_recordingReady = true;
    m_sentence = index;
    m_script = Utf8ToShiftJis(sentence.text);
    m_translation.clear();
    m_openedWithoutScript = m_script.empty();
    HideScript();
    SetStatusText(wxEmptyString, kStatusScore);
    wxLogMessage(wxS("文 %d / %d"), index + 1, int(m_sentences.size()));
    m_overviewBar->MarkSentence(sentence.start, sentence.end);
    reportAfterLoad();
    startRun(); // plays the sentence once analysed
    return true;
}

wxString MyFrame::HistoryName() const {
    if (m_sentence < 0)
        return m_phraseName;
    return wxString::FromUTF8(SentenceHistoryKey(m_phraseName.utf8_string(), m_sentence + 1));
}

wxString MyFrame::SaveName() const {
    if (m_sentence < 0)
        return m_phraseName;
    return wxString::FromUTF8(SentenceSaveName(m_phraseName.utf8_string(), m_sentence + 1));
}

void MyFrame::MarkSentenceTextSeen() {
    if (m_sentence >= 0)
        m_sentenceTextSeen[m_sentence] = true;
}

void MyFrame::OnNextSentence(wxCommandEvent&) {
    if (m_sentences.empty())
        wxLogMessage(wxS("文に分けた録音がありません。"));
    else if (m_sentence + 1 >= int(m_sentences.size()))
        wxLogMessage(wxS("最後の文です。"));
    else
        OpenSentence(m_sentence + 1);
}

void MyFrame::OnPreviousSentence(wxCommandEvent&) {
    if (m_sentences.empty())
        wxLogMessage(wxS("文に分けた録音がありません。"));
    else if (m_sentence <= 0)
        wxLogMessage(wxS("最初の文です。"));
    else
        OpenSentence(m_sentence - 1);
}

void MyFrame::OpenSentenceAt(double seconds) {
    const int index = SentenceAt(m_sentences, seconds);
    if (index >= 0 && index != m_sentence)
        OpenSentence(index);
}

// One line per sentence: number, time, the text once it has been shown or checked, and the
// last scores.
wxArrayString MyFrame::SentenceListLines() const {
    HistorySummary history;
    ReadHistoryFile(ProgramFolder() + kHistoryFileName, history);
    wxArrayString lines;
    for (size_t i = 0; i < m_sentences.size(); ++i) {
        const Sentence& s = m_sentences[i];
        wxString line = wxString::Format("%d  %s", int(i + 1), timeText(s.start));
        if (m_sentenceTextSeen[i])
            line += "  " + wxString::FromUTF8(s.text).Left(40);
        const std::string key = SentenceHistoryKey(m_phraseName.utf8_string(), int(i + 1));
        const auto dictation = history.dictation.find(key);
        if (dictation != history.dictation.end())
            line += wxString::Format(wxS("  書き取り %d/%d"), dictation->second.lastScore,
                                     dictation->second.lastTotal);
        const auto shadowing = history.shadowing.find(key);
        if (shadowing != history.shadowing.end())
            line += wxString::Format(wxS("  シャドーイング %d"), shadowing->second.lastScore);
        lines.Add(line);
    }
    return lines;
}

void MyFrame::OnSentenceList(wxCommandEvent&) {
    if (m_sentences.empty()) {
        wxLogMessage(wxS("文に分けた録音がありません。"));
        return;
    }
    wxSingleChoiceDialog dialog(this, wxS("文を選んでください。"), wxS("文の一覧"),
                                SentenceListLines());
    dialog.SetSelection(std::max(0, m_sentence));
    if (dialog.ShowModal() == wxID_OK)
        OpenSentence(dialog.GetSelection());
}
