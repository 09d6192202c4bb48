// The sentences of a long recording found in its sound by aligning their words: the
// recording is cut at pauses first (pieces of a few seconds, from its overview), then each
// piece is aligned against the words that may come next (a window of the transcript after
// the last word found, any stretch of it). A piece whose words cover too little of its sound
// (music, an advertisement, a passage the text does not have) is skipped, not forced onto
// the text. Reads the pieces from the WAV file, so memory stays small whatever the length.
// Runs on a worker thread; reentrant (each call has its own decoder).
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "core/sentences/RecordingOverview.h"
#include "core/sentences/Sentence.h"
#include "platform/words/SpeechModel.h"

struct SentenceAlignment {
    int status = 0;              // a WordAlignStatus: kWordsAligned, kWordsMismatch (too few words
                                 // found: the text is not the recording's), kWordsNoModel, ...
    SentenceList sentences;      // when aligned: the given ones with the times found
    int timedSentences = 0;      // sentences whose times came from their own words
    std::vector<bool> fromWords; // when aligned, per sentence: its times came from its words
    double skippedSeconds = 0.0; // sound left out as not the text's
};

// sentences: the texts in order with estimated times (used for a sentence none of whose
// words is found; all 0 for none). wavPath: the recording; overview: its overview.
// progress (may be empty) hears the percentage done; cancel, when set, ends the call soon
// with kWordsCancelled.
SentenceAlignment AlignSentences(const SentenceList& sentences, const std::string& wavPath,
                                 const RecordingOverview& overview, const SpeechModel& model,
                                 const std::function<void(int percent)>& progress,
                                 const std::atomic<bool>* cancel);
