/*
 * Checks a chosen recording step by step before it replaces the current phrase. Its start must
 * read as WAV or MP3, and its base name must be one saving accepts. A script beside it must read
 * if one is there. The first failing step sets the status and returns the Material filled only up
 * to that step.
 */
#include "core/library/Material.h"

#include "core/library/FileStart.h"
#include "core/phrase/PhraseName.h"

std::string MaterialName(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = file.rfind('.');
    // A dot at 0 keeps a name like ".wav" whole; "b.c.wav" loses only ".wav".
    return (dot == std::string::npos || dot == 0) ? file : file.substr(0, dot);
}

Material CheckMaterial(const std::string& path) {
    Material material;
    std::string start;
    const int read = ReadFileStart(path, kAudioKindBytes, start);
    if (read != kFileRead) {
        material.status = read == kFileMissing      ? kMaterialMissing
                          : read == kFileNotRegular ? kMaterialNotRegular
                                                    : kMaterialUnreadable;
        return material;
    }
    material.kind = AudioKindOf(start);
    if (material.kind == kAudioNone) {
        material.status = kMaterialNotAudio;
        return material;
    }
    material.name = MaterialName(path);
    // The name becomes a file name when saving and a column of the score history.
    if (!IsSafePhraseName(material.name) || !IsUtf8Text(material.name)) {
        material.status = kMaterialBadName;
        return material;
    }
    const size_t slash = path.rfind('/');
    // The folder keeps its trailing slash, or is empty for a bare name, so "/a/b.wav" gives the
    // base "/a/b" for the script endings.
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    material.script = FindScriptBeside(folder + material.name);
    const int script = material.script.status;
    // kScriptMissing still passes: a recording may come without a script.
    material.status =
        (script == kScriptRead || script == kScriptMissing) ? kMaterialOk : kMaterialBadScript;
    return material;
}
