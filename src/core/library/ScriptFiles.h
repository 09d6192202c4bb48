// The script and translation of a recording, read from a file beside it with the same base
// name: the program's own "<base>.ScrTrn" (Shift_JIS, CR LF, as saving writes it) or a
// "<base>.txt" in UTF-8 or Shift_JIS (first line the script, second the translation). LF,
// CR LF and a lone CR all end a line. Only the first two lines are read, each at most
// kMaxScriptLineBytes long. wx-free; reentrant.
#pragma once

#include <string>

#include "core/text/Utf8Text.h" // IsUtf8Text, for the callers that check names

constexpr size_t kMaxScriptLineBytes = 4096;

enum ScriptFileStatus {
    kScriptRead = 0,
    kScriptMissing = 1,    // no such file
    kScriptUnreadable = 2, // there, but it cannot be opened or read
    kScriptNotText = 3,    // control bytes (other than tab), or a .ScrTrn not in Shift_JIS
    kScriptTooLong = 4,    // one of the two lines is longer than kMaxScriptLineBytes
    kScriptNotUtf8 = 5,    // a .txt that is neither UTF-8 nor Shift_JIS
    kScriptNotRegular = 6, // a FIFO, socket or device of that name: not opened
};

// Script and translation as Shift_JIS (CP932) bytes, the form the rest of the program uses.
struct ScriptText {
    std::string script;
    std::string translation;
};

// Either line may be missing from the file; it is then empty.
int ReadScrTrnScript(const std::string& path, ScriptText& text);
// UTF-8 when both lines are (a byte order mark is skipped; characters without a Shift_JIS
// form become '?'), else Shift_JIS when both lines are, else kScriptNotUtf8. Text that is
// both (ASCII, mostly) is read as UTF-8.
int ReadTxtScript(const std::string& path, ScriptText& text);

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
