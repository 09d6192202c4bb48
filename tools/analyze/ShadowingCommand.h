// sorvanta-analyze --model MODEL.wav --take TAKE.wav [--script FILE] OUTDIR: a shadowing take
// judged without a window by the window's own coach (session/ShadowCoach.h). The model is
// loaded and analysed as the window analyses the recording it opens, with the whole recording
// as the play range; the take (a mono 16-bit WAV file at the model's rate, as the window saves
// its takes) is analysed and compared as the window's are, but saved nowhere. Writes
// OUTDIR/shadowing.json (created when missing):
//   status      "scored", "half" (scored on the part said), "other-sentence" or "no-voice"
//   overall, intonation, rhythm, intensity   the scores 0 ... 100, when scored or half
//   advice      the advice lines, as the log shows them
//   words       the per-word lines, as the log shows them once the script is shown (with
//               --script: FILE's first line, UTF-8, is the model's script; its words are
//               aligned to the model and also written to words.tsv)
// The program's lines go to standard error.
// Exit status: 0 done; 1 wrong arguments or an unreadable script; 2 the model or the take was
// refused; 3 an output failed; 4 the words could not be placed (shadowing.json is written,
// without word lines); 5 the take could not be compared (the model holds no voice, the take
// could not be analysed: the line says why, and no shadowing.json is written).
#pragma once

extern const char* const kShadowingUsage;

// The arguments name this command (--model or --take among them).
bool IsShadowingCommand(int argc, char** argv);
// Runs it; returns the exit status.
int RunShadowingCommand(int argc, char** argv);
