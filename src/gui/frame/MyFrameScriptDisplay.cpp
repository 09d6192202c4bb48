// Showing the script or the translation in the display field, and emptying it; saying so
// when an opened recording has no script.
#include "gui/frame/MyFrame.h"
#include "gui/ShiftJisText.h"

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

void MyFrame::ShowScript() {
    showInField(m_postext, m_script);
}

void MyFrame::ShowTranslation() {
    showInField(m_postext, m_translation);
}

void MyFrame::HideScript() {
    showInField(m_postext, std::string());
}

bool MyFrame::ReportNoScript() {
    // A reload that failed after reading the page has put the day's script in place.
    if (!m_openedWithoutScript || !m_script.empty())
        return false;
    wxLogMessage(wxS("この録音にはスクリプトがありません。"));
    return true;
}
