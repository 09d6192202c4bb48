// sorvanta-analyze --dictation SCRIPT.txt --answers ANSWERS.txt: each line of ANSWERS (UTF-8)
// checked as the window checks a dictation against the script (SCRIPT's first line, UTF-8),
// one tab-separated line each on standard output: the answer's line number (from 1), the
// script words written, the script's words, and why the others were missed as the window's
// log line says it after "聞き違い: " (empty when none was).
// Exit status: 0 done; 1 wrong arguments, an unreadable file or a script without words.
#pragma once

extern const char* const kDictationUsage;

// The arguments name this command (--dictation among them).
bool IsDictationCommand(int argc, char** argv);
// Runs it; returns the exit status.
int RunDictationCommand(int argc, char** argv);
