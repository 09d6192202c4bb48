// The outcome of aligning a script to a recording: a status, and when aligned one span per
// script word, in script order, in samples of the recording as given. The status's log line.
// wx-free; reentrant.
#pragma once

#include <string>
#include <vector>

#include "core/words/WordSpans.h"

enum WordAlignStatus {
    kWordsAligned = 0,
    kWordsNoScript = 1,     // the script has no words
    kWordsNothingToSay = 2, // it has words, but none that can be spoken (marks only)
    kWordsNoSpeech = 3,     // the recording holds no speech (silence, steady noise)
    kWordsMismatch = 4,     // the speech is not the script
    kWordsTooLong = 5,      // the recording is longer than the aligner takes
    kWordsNoModel = 6,      // the acoustic model or the dictionary is missing
    kWordsCancelled = 7,    // stopped on request; nothing to report
    kWordsFailed = 8,       // the recogniser itself failed
};

struct WordAlignment {
    int status = kWordsFailed;
    std::vector<WordSpan> spans; // one per script word when status == kWordsAligned
    int attempt = 0; // what found them: 1 the first search, 2 wider beams, 3 piece by piece
    int alignedCount() const; // spans found by the recogniser, not estimated
};

// The log line of a status (UTF-8): "語の位置を求めました。(N 語)" with the number of words
// when aligned; "" for kWordsCancelled.
std::string WordAlignMessage(int status, int wordCount);
