// The dictation check: the script with every dictated word written out, the rest masked;
// from F5, the button, the canvases' menus, and Enter in the dictation line; the score in
// the log and in the score history. One check per press of F5 or Enter: their key repeat is
// dropped (gui/KeyRepeatFilter.h).
#include "gui/frame/MyFrame.h"
#include "core/phrase/Dictation.h"
#include "gui/ShiftJisText.h"
#include "session/SentenceTrack.h"

void MyFrame::CheckDictation() {
    if (!m_postext || ReportNoScript())
        return;
    m_dictWork = m_script;
    m_sentenceTrack->MarkTextSeen();
    if (!m_decttext)
        return;
    const std::string dictation = ToShiftJis(m_decttext->GetValue());
    std::string result;
    DictationScore score;
    if (!CheckDictationText(m_dictWork, dictation, result, &score))
        return; // no script words: the display stays as it is
    m_postext->Clear();
    m_postext->AppendText(FromShiftJis(result));
    m_scriptShown = false;
    m_words->ShowCheck(MatchScriptWords(m_dictWork, dictation)); // the strip says what the line says
    const wxString line = wxString::Format(wxS("正解 %d / %d 語"), score.correct, score.total);
    wxLogMessage("%s", line);
    SetStatusText(line, kStatusScore); // stays until the next score or recording
    RecordDictationScore(score.correct, score.total);
}

void MyFrame::OnDictationEnter(wxCommandEvent& event) {
    if (event.GetEventObject() == m_decttext && !MoveOnInReview())
        CheckDictation();
}
