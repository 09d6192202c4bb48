// A recording of the learner's own to be opened instead of the day's phrase: what the file
// is, the base name it will be saved and scored under, and the script beside it. Checked
// as a whole before anything of the current phrase is replaced. wx-free; reads files only.
#pragma once

#include <string>

#include "core/library/AudioKind.h"
#include "core/library/ScriptFiles.h"

enum MaterialStatus {
    kMaterialOk = 0,
    kMaterialMissing = 1,    // no file at the path
    kMaterialUnreadable = 2, // it cannot be opened or read (a folder, no permission)
    kMaterialNotAudio = 3,   // neither WAV nor MP3 by its first bytes
    kMaterialBadName = 4,    // the base name is no name saving accepts, or not UTF-8
    kMaterialBadScript = 5,  // the script file beside it was refused: see script.status
    kMaterialNotRegular = 6, // a FIFO, socket or device, not opened (checked with kMaterialMissing)
};

struct Material {
    int status = kMaterialMissing;
    AudioKind kind = kAudioNone;
    std::string name;    // the file name without its last extension (UTF-8 bytes)
    ScriptLookup script; // kScriptMissing when there is no script file
};

// The file name of path without its last extension: "/a/b.c.wav" -> "b.c"; a name that
// starts with its only dot keeps it (".wav" -> ".wav").
std::string MaterialName(const std::string& path);

// Checks path in the order of the statuses above and stops at the first failure.
Material CheckMaterial(const std::string& path);
