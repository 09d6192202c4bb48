// Drops the key repeat of the keys that do something once per press (F5 and Enter check the
// dictation). A held key repeats every 25-40 ms after about half a second; under GTK, wx's
// own IsAutoRepeat() also calls a fresh press a repeat, so the repeats are told here from
// the presses: a key's press that comes while it is down (no release since its last press)
// and within a second of that press or repeat. A press in a dialog that closed on it counts
// too, so its repeats do nothing in the window that has the keyboard after it. A release
// that never arrives (the keyboard went elsewhere) costs at most one press within a second.
// An application-wide event filter while it exists; GUI thread only.
#pragma once

#include <wx/event.h>
#include <wx/eventfilter.h>

#include <chrono>
#include <map>
#include <vector>

class KeyRepeatFilter : public wxEventFilter {
public:
    explicit KeyRepeatFilter(std::vector<int> keys); // wx key codes; registers the filter
    ~KeyRepeatFilter() override;                     // unregisters it
    KeyRepeatFilter(const KeyRepeatFilter&) = delete;
    KeyRepeatFilter& operator=(const KeyRepeatFilter&) = delete;

    int FilterEvent(wxEvent& event) override;

private:
    using Clock = std::chrono::steady_clock;
    std::vector<int> m_keys;
    std::map<int, Clock::time_point> m_down; // keys down, with their last press or repeat
};
