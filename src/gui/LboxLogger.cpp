/*
 * Sends wx log records to a list box and to standard error. DoLogRecord passes trace records on to
 * the target that was active when this logger was built, adds the error and warning prefixes to
 * the rest, and hands them to DoLogText, which adds the time stamp, prints the line and appends
 * it. The destructor restores the old target only while this logger is still the active one.
 */
#include "gui/LboxLogger.h"

#include <wx/datetime.h>
#include <wx/intl.h>

#include <cstdio>

LboxLogger::LboxLogger(wxListBox* listBox)
    : m_listBox(listBox), m_oldTarget(wxLog::GetActiveTarget()) {}

LboxLogger::~LboxLogger() {
    if (wxLog::GetActiveTarget() == this)
        wxLog::SetActiveTarget(m_oldTarget);
}

wxString LboxLogger::TimeStamp() {
    // An explicit format: GTK sets the C locale from the environment, where "%X" would
    // no longer give the plain 24-hour hours:minutes:seconds.
    return wxDateTime::Now().Format("%H:%M:%S") + ": ";
}

void LboxLogger::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) {
    if (level == wxLOG_Trace) {
        if (m_oldTarget)
            m_oldTarget->LogRecord(level, msg, info);
        return;
    }
    wxString prefix;
    if (level == wxLOG_Error)
        prefix = _("Error: ");
    else if (level == wxLOG_Warning)
        prefix = _("Warning: ");
    DoLogText(prefix + msg);
}

void LboxLogger::DoLogText(const wxString& msg) {
    const wxString line = TimeStamp() + msg;
    std::fprintf(stderr, "%s\n", line.utf8_str().data());
    std::fflush(stderr);
    if (!m_listBox)
        return;
    m_listBox->Append(line);
    // Scrolls so that the newly appended last line is the top visible item.
    m_listBox->SetFirstItem(static_cast<int>(m_listBox->GetCount()) - 1);
}
