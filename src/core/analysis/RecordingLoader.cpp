// The read-then-defaults sequence of loading a recording.
#include "core/analysis/RecordingLoader.h"

#include "core/analysis/LoadDefaults.h"
#include "core/wave/CWavPara.h"

bool RecordingLoad::ok() const {
    return readResult == CWavPara::kOk && loadStatus == kLoadDone;
}

bool RecordingLoad::workMemoryLost() const {
    return loadStatus == kLoadNoMemory || loadStatus == kLoadBadParameters;
}

RecordingLoad LoadRecordingFile(const char* path, CWavPara& wave, CWorkMemory& work) {
    RecordingLoad load;
    load.readResult = wave.read(path);
    if (load.readResult != CWavPara::kOk) {
        load.loadStatus = kLoadNotRead;
        load.messages = ReadFailureMessages(load.readResult);
        return load;
    }
    if (IsTooLowToPlay(wave.m_sampleFreq))
        load.messages.push_back(kTooLowToPlayMessage);
    load.loadStatus = ApplyLoadDefaults(wave, work);
    if (load.loadStatus != kLoadDone)
        load.messages.push_back(LoadStatusMessage(load.loadStatus));
    return load;
}
