// The requests a canvas makes of the main window (context menus, range selection, words).
#pragma once

class IProcMemoListener {
public:
    virtual ~IProcMemoListener() = default;
    virtual void ProcPlay() = 0;
    virtual void ProcStop() = 0;
    virtual void ProcRedraw() = 0;
    virtual void ProcTimeFrequency() = 0;
    virtual void ProcShowScript() = 0;
    virtual void ProcShowTranslation() = 0;
    virtual void ProcHideScript() = 0;
    virtual void ProcCheckDictation() = 0;
    // A word's box on the waveform was clicked (extend: with Shift, from the word chosen
    // before to this one).
    virtual void ProcPlayWord(int word, bool extend) = 0;
};
