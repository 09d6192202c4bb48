/*
 * Lays out the word strip. Spans map to boxes of columns through PlayLineColumn, a column maps
 * back to a box, each box gets its text for the current mode, and spans map to fractional
 * positions on a curve of frames.
 */
#include "core/words/WordStrip.h"

#include <algorithm>

#include "core/canvas/CanvasArithmetic.h"

std::vector<WordBox> WordBoxes(const std::vector<WordSpan>& spans, int width, int waveCount) {
    std::vector<WordBox> boxes;
    for (const WordSpan& span : spans) {
        const int left = PlayLineColumn(span.first, width, waveCount);
        const int right = PlayLineColumn(span.last, width, waveCount);
        // A box is at least one column wide, even when the mapping puts the last sample left of
        // the first.
        boxes.push_back(WordBox{left, std::max(left, right)});
    }
    return boxes;
}

int WordAtColumn(const std::vector<WordBox>& boxes, int x) {
    // The search runs from the end, so where one box's right edge and the next box's left edge
    // share a column, the later word is found.
    for (int i = static_cast<int>(boxes.size()) - 1; i >= 0; --i) {
        if (boxes[i].left <= x && x <= boxes[i].right)
            return i;
    }
    return -1;
}

std::vector<std::string> WordBoxTexts(const std::vector<ScriptWord>& words, WordStripText text,
                                      const std::vector<bool>& matched) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < words.size(); ++i) {
        switch (text) {
        case kStripNoText:
            texts.emplace_back();
            break;
        case kStripScriptWords:
            texts.push_back(words[i].written);
            break;
        case kStripCheckedWords: {
            // A word with no matched entry counts as missed; its text becomes one hyphen per byte,
            // which shows the length but not the letters.
            const bool written = i < matched.size() && matched[i];
            texts.push_back(written ? words[i].checked : std::string(words[i].checked.size(), '-'));
            break;
        }
        }
    }
    return texts;
}

std::vector<WordMark> WordMarksOnCurve(const std::vector<WordSpan>& spans, int firstFrame,
                                       int count, int interval, int frameLength) {
    std::vector<WordMark> marks;
    if (count < 2 || interval <= 0)
        return marks;
    for (size_t i = 0; i < spans.size(); ++i) {
        // Inverts the frame centring: sample s lies at frame (s − frameLength / 2) / interval.
        // With interval 160, frameLength 400 and firstFrame 10, a word starting at sample 2000 is
        // at frame 11.25, which is entry 1.25.
        const double frame = double(spans[i].first - frameLength / 2) / interval;
        const double index = frame - firstFrame;
        const double last = double(spans[i].last - frameLength / 2) / interval - firstFrame;
        // A word is kept if it starts by the last entry and ends at entry 0 or later; index is
        // clamped at 0, and last is clamped into [index, count − 1].
        if (index <= count - 1 && last >= 0.0) // on the curve, if only in part
            marks.push_back(WordMark{static_cast<int>(i), std::max(index, 0.0),
                                     std::max(index, std::min(last, double(count - 1)))});
    }
    return marks;
}
