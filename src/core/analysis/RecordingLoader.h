// Loading one recording from a WAV file: CWavPara::read, then the load defaults for its
// sample rate. The one sequence the main window and sorvanta-analyze both follow.
// wx-free; no logging: the messages come back as UTF-8 lines, in the order to show them.
#pragma once

#include <string>
#include <vector>

class CWavPara;
class CWorkMemory;

struct RecordingLoad {
    int readResult = 0; // CWavPara::Result of the read
    int loadStatus = 0; // LoadStatus of the defaults; kLoadNotRead when the read failed
    std::vector<std::string> messages;

    bool ok() const;
    // The work memory was sized anew or released: what was drawn from it is gone.
    bool workMemoryLost() const;
};

// Reads `path` into `wave` and applies the load defaults to `wave` and `work`. After a failed
// read the defaults are not applied. A rate too low to play adds its warning and goes on.
RecordingLoad LoadRecordingFile(const char* path, CWavPara& wave, CWorkMemory& work);
