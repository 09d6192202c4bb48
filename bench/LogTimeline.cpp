/*
 * Notes the moment each log line arrives, after forwarding it to the target that was active
 * before, and searches those notes in arrival order.
 */
#include "LogTimeline.h"

LogTimeline::LogTimeline() : m_previous(wxLog::SetActiveTarget(this)) {}

LogTimeline::~LogTimeline() {
    // Restores the old target only while this one is still active, so a target set later stays in
    // place.
    if (wxLog::GetActiveTarget() == this)
        wxLog::SetActiveTarget(m_previous);
}

bool LogTimeline::Find(const std::string& part, Clock::time_point since,
                       Clock::time_point& at) const {
    for (const Line& line : m_lines)
        if (line.at >= since && line.text.find(part) != std::string::npos) {
            at = line.at;
            return true;
        }
    return false;
}

// The time is taken once the previous target has shown the line.
void LogTimeline::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) {
    if (m_previous)
        m_previous->LogRecord(level, msg, info);
    m_lines.push_back({Clock::now(), msg.utf8_string()});
}
