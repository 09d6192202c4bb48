// The moments at which lines reach the log: a log target that notes each line's time and
// passes the line on to the target that was active before it.
#pragma once

#include <wx/log.h>

#include <chrono>
#include <string>
#include <vector>

class LogTimeline : public wxLog {
public:
    using Clock = std::chrono::steady_clock;

    LogTimeline();           // becomes the active target
    ~LogTimeline() override; // makes the previous target active again

    void Clear() { m_lines.clear(); }
    // The time of the first line noted at or after since that contains part (UTF-8);
    // false when there is none.
    bool Find(const std::string& part, Clock::time_point since, Clock::time_point& at) const;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    struct Line {
        Clock::time_point at;
        std::string text;
    };
    wxLog* m_previous; // not owned
    std::vector<Line> m_lines;
};
