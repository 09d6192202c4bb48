// Sentences from the level strip of a whole recording (see RecordingOverview.h): speech is
// what stands clearly above the recording's quiet floor; pieces are cut at pauses, about
// kShortestPiece to kLongestPiece seconds each. With a transcript and no word aligner, the
// transcript's sentences are laid over the pauses in the proportion of their characters.
// wx-free; reentrant.
#pragma once

#include <string>
#include <vector>

#include "core/sentences/RecordingOverview.h"
#include "core/sentences/Sentence.h"

constexpr double kShortestPiece = 2.0; // seconds: no cut at a pause before this
constexpr double kLongestPiece = 12.0; // seconds: a piece is cut by then, at its best pause
constexpr double kSentencePause = 0.4; // seconds of quiet that end a piece of kShortestPiece
constexpr double kWordGap = 0.12;      // quiet shorter than this is inside speech

// A stretch of speech between two pauses, in seconds.
struct SpeechRun {
    double start = 0.0;
    double end = 0.0;
};

// The speech of the recording: runs separated by at least kWordGap of quiet.
std::vector<SpeechRun> FindSpeechRuns(const RecordingOverview& overview);

// Pieces cut at pauses; none for a recording without speech.
SentenceList CutAtPauses(const RecordingOverview& overview);

enum SpreadStatus {
    kSpreadDone = 0,
    kSpreadTooFewPauses = 1, // fewer pauses than the transcript has sentence ends
    kSpreadRateMismatch = 2, // the transcript is far too long or short for the speech
};

// Lays the sentences over the pauses: the N - 1 pauses that best match the characters'
// proportion of the speech time, longer pauses preferred. On a status other than
// kSpreadDone, sentences is left empty.
int SpreadTranscript(const std::vector<std::string>& texts, const RecordingOverview& overview,
                     SentenceList& sentences);
