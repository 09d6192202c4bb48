// The word strip along the bottom of the waveform: one box per script word at its span, what
// each box may say, and which box lies under a column. Columns follow the play line's
// mapping (PlayLineColumn). Pure functions; reentrant.
#pragma once

#include <string>
#include <vector>

#include "core/words/ScriptWords.h"
#include "core/words/WordSpans.h"

struct WordBox {
    int left = 0;  // first column
    int right = 0; // last column (>= left)
};

// The boxes of spans on a waveform `width` columns wide showing waveCount samples.
std::vector<WordBox> WordBoxes(const std::vector<WordSpan>& spans, int width, int waveCount);

// The word whose box covers column x, or -1; where boxes share a column the later word wins
// (it begins there).
int WordAtColumn(const std::vector<WordBox>& boxes, int x);

// What the boxes say. In dictation they must not give the answer away: no text while the
// script is hidden, the script's words once it is shown, after a check what the check line
// says (written-out words, missed words as one hyphen per byte).
enum WordStripText { kStripNoText, kStripScriptWords, kStripCheckedWords };

// One text per word (Shift_JIS bytes, as the script and check line are). matched (from the
// check) is read for kStripCheckedWords only and has one entry per word.
std::vector<std::string> WordBoxTexts(const std::vector<ScriptWord>& words, WordStripText text,
                                      const std::vector<bool>& matched);

// Where a word begins on a curve of `count` entries (count >= 2) whose entry 0 is run frame
// firstFrame, frame f being centred on sample f * interval + frameLength / 2: a fractional
// entry index (0 for a word begun before the curve), and where it ends (its last sample's, at
// most count - 1). Words wholly outside the curve are left out.
struct WordMark {
    int word = 0;
    double index = 0.0;
    double last = 0.0;
};
std::vector<WordMark> WordMarksOnCurve(const std::vector<WordSpan>& spans, int firstFrame,
                                       int count, int interval, int frameLength);
