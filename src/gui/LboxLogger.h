// LboxLogger: the log target that writes every message as one time-stamped line into the
// log panel's list box, and the same line to standard error.
#pragma once

#include <wx/listbox.h>
#include <wx/log.h>

class LboxLogger : public wxLog {
public:
    explicit LboxLogger(wxListBox* listBox);
    ~LboxLogger() override;

    // "HH:MM:SS: " of the moment of writing, 24-hour.
    static wxString TimeStamp();

protected:
    // Trace messages go to the previous target only; the rest get the standard
    // "Error: " / "Warning: " prefixes and reach DoLogText.
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;
    void DoLogText(const wxString& msg) override;

private:
    wxListBox* m_listBox; // not owned
    wxLog* m_oldTarget;   // not owned; made active again on destruction
};
