// "設定" (the "ファイル" menu): the phrase site's page host and audio host, the maker's page,
// and the data folder (shown, not changed). The values are the learner's in the state file
// (platform/SettingsFile.h); an empty field means the built-in default, shown as its hint.
// "OK" checks every value before anything is saved: a refused one gets one log line and its
// field the focus, and the dialog stays. The environment variables still override what is
// saved (the tests and ./run name their sites so).
#pragma once

#include <wx/wx.h>

#include <string>

class SettingsDialog : public wxDialog {
public:
    // stateFile: where the settings are read from and saved to; dataFolder: shown only.
    SettingsDialog(wxWindow* parent, const std::string& stateFile, const wxString& dataFolder);

    wxTextCtrl* m_pageHost = nullptr;
    wxTextCtrl* m_audioHost = nullptr;
    wxTextCtrl* m_makerUrl = nullptr;

    // What "OK" does: true (and the dialog ended with wxID_OK) when every value passed its
    // check and the file was written.
    bool CheckAndSave();

private:
    void OnOk(wxCommandEvent& event);

    std::string m_stateFile;
};
