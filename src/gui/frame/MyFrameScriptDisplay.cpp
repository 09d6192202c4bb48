// Showing the script or the translation in the display field, and emptying it (the word strip
// follows); saying so when an opened recording has no script.
#include "gui/frame/MyFrame.h"
#include "gui/ShiftJisText.h"
#include "session/SentenceTrack.h"

namespace {
void showInField(wxTextCtrl* field, const std::string& sjisText) {
    if (!field)
        return;
    field->Clear();
    field->AppendText(FromShiftJis(sjisText));
    field->Refresh(true);
    field->Update();
}
} // namespace

// The word strip says what the field says: the script's words only while it shows the script.
void MyFrame::ShowScript() {
    showInField(m_postext, m_script);
    m_words->SetStripText(kStripScriptWords);
    m_sentenceTrack->MarkTextSeen();
}

void MyFrame::ShowTranslation() {
    showInField(m_postext, m_translation);
    m_words->SetStripText(kStripNoText);
}

void MyFrame::HideScript() {
    showInField(m_postext, std::string());
    m_words->SetStripText(kStripNoText);
}

bool MyFrame::ReportNoScript() {
    // A reload that failed after reading the page has put the day's script in place.
    if (!m_openedWithoutScript || !m_script.empty())
        return false;
    wxLogMessage(wxS("この録音にはスクリプトがありません。"));
    return true;
}
