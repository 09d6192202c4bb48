// The word track's view in the window: its UTF-8 texts as wx strings on the canvases and the log.
#include "gui/frame/MyFrameWordView.h"

#include "gui/canvas/myCanvasPanel.h"
#include "gui/frame/MyFrame.h"

namespace {

// Each UTF-8 text is converted in order, so the result lines up one to one with the spans or
// indices it is shown with.
std::vector<wxString> wxTexts(const std::vector<std::string>& utf8) {
    std::vector<wxString> texts;
    texts.reserve(utf8.size());
    for (const std::string& text : utf8)
        texts.push_back(wxString::FromUTF8(text));
    return texts;
}

} // namespace

void MyFrameWordView::ShowWordStrip(const std::vector<WordSpan>& spans,
                                    const std::vector<std::string>& texts,
                                    const std::vector<bool>& missed) {
    // Nothing is drawn while the upper canvas is null.
    if (m_frame.m_canvasPanelUp)
        m_frame.m_canvasPanelUp->SetWordStrip(spans, wxTexts(texts), missed);
}

void MyFrameWordView::ShowComparisonWords(const std::vector<double>& indices,
                                          const std::vector<std::string>& texts) {
    if (m_frame.m_canvasPanel)
        m_frame.m_canvasPanel->SetComparisonWords(indices, wxTexts(texts));
}

void MyFrameWordView::Log(const std::string& line) {
    // The line is the argument of "%s", so any percent sign in it is printed as it stands.
    wxLogMessage("%s", wxString::FromUTF8(line));
}
