// history.tsv lines dated relative to today, and dates as the practice list shows them.
#pragma once

#include <wx/datetime.h>

#include <string>

// "YYYY-MM-DD HH:MM:SS" of days before today (after it when negative).
inline std::string DaysAgo(int days, const char* time = "20:00:00") {
    return (wxDateTime::Today() - wxDateSpan::Days(days)).Format("%Y-%m-%d ").utf8_string() + time;
}

// "M月D日" of days after today.
inline std::string MonthDay(int daysAhead) {
    const wxDateTime day = wxDateTime::Today() + wxDateSpan::Days(daysAhead);
    return wxString::Format(wxS("%d月%d日"), int(day.GetMonth()) + 1, day.GetDay()).utf8_string();
}

inline std::string Line(const std::string& when, const std::string& name, int score, int total,
                        const char* kind) {
    return when + "\t" + name + "\t" + std::to_string(score) + "\t" + std::to_string(total) + "\t" +
           kind + "\n";
}
