#include "core/words/WordStrip.h"

#include <algorithm>

#include "core/canvas/CanvasArithmetic.h"

std::vector<WordBox> WordBoxes(const std::vector<WordSpan>& spans, int width, int waveCount) {
    std::vector<WordBox> boxes;
    for (const WordSpan& span : spans) {
        const int left = PlayLineColumn(span.first, width, waveCount);
        const int right = PlayLineColumn(span.last, width, waveCount);
        boxes.push_back(WordBox{left, std::max(left, right)});
    }
    return boxes;
}

int WordAtColumn(const std::vector<WordBox>& boxes, int x) {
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
            const bool written = i < matched.size() && matched[i];
            texts.push_back(written ? words[i].checked : std::string(words[i].checked.size(), '-'));
            break;
        }
        }
    }
    return texts;
}
