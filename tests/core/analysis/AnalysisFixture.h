// Loading a fixture recording the way the program does, for the analysis tests.
#pragma once

#include <memory>
#include <string>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/LoadDefaults.h"
#include "core/wave/CWavPara.h"

// Both results start at -1. loadStatus stays -1 when the read fails, because the defaults are
// applied only after a read that returned 0.
struct LoadedRecording {
    std::unique_ptr<CWavPara> wave = std::make_unique<CWavPara>();
    std::unique_ptr<CWorkMemory> work = std::make_unique<CWorkMemory>();
    int readResult = -1;
    int loadStatus = -1;
};

inline std::string fixturePath(const std::string& name) {
    return std::string(SORVANTA_TEST_DATA) + "/" + name;
}

// Reads the fixture from the test-data directory, then applies the load defaults as the program
// does.
inline LoadedRecording loadFixture(const std::string& name) {
    LoadedRecording loaded;
    loaded.readResult = loaded.wave->read(fixturePath(name).c_str());
    if (loaded.readResult == 0) {
        loaded.loadStatus = ApplyLoadDefaults(*loaded.wave, *loaded.work);
    }
    return loaded;
}
