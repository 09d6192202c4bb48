// The one streaming pass over a whole WAV file (the canonical 44-byte header, 16-bit PCM, 1
// or 2 channels; channel 1 is scanned) that makes its RecordingOverview. Reads a block at a
// time, so its memory stays the overview's whatever the length. Runs on a worker thread:
// progress is called after each block with the percentage done and stops the scan when it
// returns false. wx-free.
#pragma once

#include <functional>
#include <string>

#include "core/sentences/RecordingOverview.h"

enum OverviewScanStatus {
    kScanDone = 0,
    kScanUnreadable = 1, // cannot be opened or read
    kScanNotWav = 2,     // not a 16-bit PCM WAV of 1 or 2 channels with a positive rate
    kScanStopped = 3,    // progress returned false
};

int ScanOverview(const std::string& wavPath, RecordingOverview& overview,
                 const std::function<bool(int percent)>& progress);
