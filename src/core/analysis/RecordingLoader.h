// Loading one recording from a WAV file: CWavPara::read, then the load defaults for its
// sample rate. The one sequence the main window and sorvanta-analyze both follow, in two
// steps for the window: the first touches only the recording read, so that a recording
// refused there leaves the current one as it was. wx-free; no logging: the messages come
// back as UTF-8 lines, in the order to show them.
#pragma once

#include <string>
#include <vector>

#include "core/wave/CWavPara.h"

class CWorkMemory;

struct RecordingLoad {
    int readResult = 0; // CWavPara::Result of the read
    int loadStatus = 0; // LoadStatus of the defaults; kLoadNotRead when the read failed
    std::vector<std::string> messages;

    bool ok() const;
    // The read failed or the recording is too short to analyse: there is nothing to take.
    bool refused() const;
    // The work memory was sized anew or released: what was drawn from it is gone.
    bool workMemoryLost() const;
};

// Reads `path` into `wave` and applies the load defaults to `wave` and `work`. After a failed
// read the defaults are not applied. A rate too low to play adds its warning and goes on.
RecordingLoad LoadRecordingFile(const char* path, CWavPara& wave, CWorkMemory& work);

// The first step: reads `path` into `wave` (progress and listener as for CWavPara::read) and
// refuses a recording too short to analyse (kLoadTooShort); otherwise loadStatus stays
// kLoadNotRead until the second step, ApplyRecordingDefaults, has applied the defaults.
RecordingLoad ReadRecordingFile(const char* path, CWavPara& wave,
                                CWavPara::ReadProgress* progress = nullptr,
                                const CWavPara::ScanListener& listener = {});
void ApplyRecordingDefaults(CWavPara& wave, CWorkMemory& work, RecordingLoad& load);
