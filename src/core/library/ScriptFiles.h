// The script and translation of a recording, read from a file beside it with the same base
// name: the program's own "<base>.ScrTrn" (Shift_JIS, CR LF, as saving writes it) or a UTF-8
// "<base>.txt" (first line the script, second the translation). Only the first two lines
// are read, each at most kMaxScriptLineBytes long. wx-free; reentrant.
#pragma once

#include <string>

constexpr size_t kMaxScriptLineBytes = 4096;

enum ScriptFileStatus {
    kScriptRead = 0,
    kScriptMissing = 1,    // no such file
    kScriptUnreadable = 2, // there, but it cannot be opened or read
    kScriptNotText = 3,    // control bytes (other than tab), or not valid in its encoding
    kScriptTooLong = 4,    // one of the two lines is longer than kMaxScriptLineBytes
};

// Script and translation as Shift_JIS (CP932) bytes, the form the rest of the program uses.
struct ScriptText {
    std::string script;
    std::string translation;
};

// Either line may be missing from the file; it is then empty.
int ReadScrTrnScript(const std::string& path, ScriptText& text);
// A UTF-8 byte order mark is skipped. Characters without a Shift_JIS form become '?'.
int ReadUtf8Script(const std::string& path, ScriptText& text);

struct ScriptLookup {
    int status = kScriptMissing; // of the file in path; kScriptMissing when neither exists
    std::string path;            // the file found, or empty
    ScriptText text;
};

// base is a recording's path without its extension. Looks for base + ".ScrTrn", then
// base + ".txt"; a .ScrTrn that is there but refused is reported, not passed over.
ScriptLookup FindScriptBeside(const std::string& base);

// True when every byte is a whole Shift_JIS character (one byte, or a lead byte with a
// valid second byte). Used to tell text from other data; reentrant.
bool IsShiftJisText(const std::string& bytes);
bool IsUtf8Text(const std::string& bytes);
