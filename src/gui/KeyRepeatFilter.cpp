#include "gui/KeyRepeatFilter.h"

#include <algorithm>

namespace {
constexpr std::chrono::milliseconds kRepeatWithin(1000);
} // namespace

KeyRepeatFilter::KeyRepeatFilter(std::vector<int> keys) : m_keys(std::move(keys)) {
    wxEvtHandler::AddFilter(this);
}

KeyRepeatFilter::~KeyRepeatFilter() {
    wxEvtHandler::RemoveFilter(this);
}

int KeyRepeatFilter::FilterEvent(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_CHAR_HOOK && type != wxEVT_KEY_UP)
        return Event_Skip;
    const int key = static_cast<wxKeyEvent&>(event).GetKeyCode();
    if (std::find(m_keys.begin(), m_keys.end(), key) == m_keys.end())
        return Event_Skip;
    if (type == wxEVT_KEY_UP) {
        m_down.erase(key);
        return Event_Skip;
    }
    // The char hook is the first event of every press and repeat, in whichever window.
    const Clock::time_point now = Clock::now();
    const auto found = m_down.find(key);
    const bool repeat = found != m_down.end() && now - found->second < kRepeatWithin;
    m_down[key] = now;
    if (!repeat)
        return Event_Skip;
    return Event_Processed; // nothing else sees it: no menu accelerator, no Enter
}
