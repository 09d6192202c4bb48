// Opening the phrase site's page in the default browser.
#include "gui/frame/MyFrame.h"
#include "platform/PhraseUrls.h"

void MyFrame::OpenPhrasePage(wxCommandEvent&) {
    if (m_wavPath.empty())
        return; // nothing fetched since the start
    const wxString url = wxString::FromUTF8(PhrasePageUrl());
    if (!wxLaunchDefaultBrowser(url, 0))
        wxLogMessage("Failed to open URL \"%s\"", url);
}
