/*
 * A two-column grid of labelled fields is filled from the stored settings, with the built-in
 * defaults as hints, beside a read-only data folder. OK runs CheckAndSave: each non-empty host or
 * page field must pass its check, then the three trimmed values are written to the state file and
 * the dialog ends. A refused value or a failed write logs one line and returns false with the
 * dialog still open.
 */
#include "gui/SettingsDialog.h"

#include "core/phrase/SiteAddress.h"
#include "platform/Settings.h"
#include "platform/SettingsFile.h"

namespace {

// Adds the label, then the 360-pixel field, so each call fills one row of the grid's two columns;
// name gives the field a window name.
wxTextCtrl* addField(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label,
                     const std::string& value, const char* hint, const char* name) {
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* field = new wxTextCtrl(parent, wxID_ANY, wxString::FromUTF8(value), wxDefaultPosition,
                                 wxSize(360, -1), 0, wxDefaultValidator, name);
    field->SetHint(wxString::FromUTF8(hint));
    grid->Add(field, 1, wxEXPAND);
    return field;
}

// Surrounding spaces are dropped, so a field of only spaces counts as empty and so as the default.
std::string fieldText(wxTextCtrl* field) {
    return field->GetValue().Strip(wxString::both).utf8_string();
}

} // namespace

SettingsDialog::SettingsDialog(wxWindow* parent, const std::string& stateFile,
                               const wxString& dataFolder)
    : wxDialog(parent, wxID_ANY, wxS("設定"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "settings"),
      m_stateFile(stateFile) {
    const StoredSettings stored = ReadStoredSettings(stateFile);
    // Two columns with 6 pixels between rows and 8 between columns; column 1 grows so the fields
    // widen with the dialog.
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    m_pageHost = addField(this, grid, wxS("フレーズのページのホスト"), stored.pageHost,
                          kDefaultPhraseHost, "pageHost");
    m_audioHost = addField(this, grid, wxS("フレーズの音声のホスト"), stored.audioHost,
                           kDefaultPhraseHost, "audioHost");
    m_makerUrl =
        addField(this, grid, wxS("開発者のページ"), stored.makerUrl, kDefaultMakerUrl, "makerUrl");
    grid->Add(new wxStaticText(this, wxID_ANY, wxS("データフォルダ")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, wxID_ANY, dataFolder, wxDefaultPosition, wxDefaultSize,
                             wxTE_READONLY, wxDefaultValidator, "dataFolder"),
              1, wxEXPAND);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 1, wxEXPAND | wxALL, 10);
    sizer->Add(new wxStaticText(this, wxID_ANY,
                                wxS("空欄は既定の値です。ホストは http:// か https:// とホスト名、"
                                    "必要ならポート番号（例 http://192.168.1.10:8765）。")),
               0, wxLEFT | wxRIGHT, 10);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(sizer);
    // This handler does not Skip, so the dialog's default OK handling does not run and the dialog
    // ends only through CheckAndSave.
    Bind(wxEVT_BUTTON, &SettingsDialog::OnOk, this, wxID_OK);
}

bool SettingsDialog::CheckAndSave() {
    struct Field {
        wxTextCtrl* control;
        bool (*check)(const std::string&);
    };
    const Field fields[] = {
        {m_pageHost, IsSiteHost}, {m_audioHost, IsSiteHost}, {m_makerUrl, IsWebPageAddress}};
    for (const Field& field : fields) {
        const std::string value = fieldText(field.control);
        // An empty field means the default and is not checked. The loop stops at the first refused
        // field, e.g. a bad audio host is reported and a bad maker page after it is not.
        if (value.empty() || field.check(value))
            continue;
        wxLogMessage(wxS("「%s」は使えないため、設定を保存しませんでした（http:// か https:// "
                         "とホスト名、必要ならポート番号 1〜65535 で書いてください）。"),
                     wxString::FromUTF8(value));
        field.control->SetFocus();
        return false;
    }
    // The fields are read again after the checks, in the order page host, audio host, maker page.
    const StoredSettings settings{fieldText(m_pageHost), fieldText(m_audioHost),
                                  fieldText(m_makerUrl)};
    std::string error;
    if (!WriteStoredSettings(m_stateFile, settings, error)) {
        wxLogMessage(wxS("設定を保存できませんでした。(%s)"), wxString::FromUTF8(error));
        return false;
    }
    wxLogMessage(wxS("設定を保存しました。"));
    // The only place the dialog ends; each failure path above returns false and leaves it shown.
    EndModal(wxID_OK);
    return true;
}

void SettingsDialog::OnOk(wxCommandEvent&) {
    // The result is not needed here: the log line and the focus already tell the learner.
    CheckAndSave();
}
