// sorvanta-analyze --transcript FILE IN.wav OUTDIR: the sentences the window practises for the
// recording IN with FILE (a ".txt" transcript or ".srt"/".vtt" subtitles), after the word
// aligner has placed them, written to OUTDIR/sentence_times.tsv: one line per sentence,
// tab-separated, no header: its number (from 1), start and end in seconds (3 decimals), how
// its times were found ("aligned", "cue" or "estimated") and its text (UTF-8; a tab or line
// end in it becomes a blank). The track's lines go to standard error.
#pragma once

#include <string>

// Exit status: 0 written; 1 FILE is of another kind; 2 the recording was refused; 3 the file
// could not be written; 4 the recording is not cut into sentences (one phrase, or no speech),
// or the aligner stalled.
int RunTranscriptCommand(const std::string& file, const std::string& input, const std::string& dir);
