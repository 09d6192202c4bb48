// The main window's view of the words: the word strip on the upper canvas, the word marks on
// the lower canvas's comparison and the log, from the word track's UTF-8 texts.
#pragma once

#include "session/WordTrack.h"

class MyFrame;

class MyFrameWordView : public WordTrackView {
public:
    // frame's canvases are read at each call (they are made after the view).
    explicit MyFrameWordView(MyFrame& frame) : m_frame(frame) {}
    void ShowWordStrip(const std::vector<WordSpan>& spans, const std::vector<std::string>& texts,
                       const std::vector<bool>& missed) override;
    void ShowComparisonWords(const std::vector<double>& indices,
                             const std::vector<std::string>& texts) override;
    void Log(const std::string& line) override;

private:
    MyFrame& m_frame;
};
