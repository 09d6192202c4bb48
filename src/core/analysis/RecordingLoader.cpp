// The read-then-defaults sequence of loading a recording.
#include "core/analysis/RecordingLoader.h"

#include "core/analysis/LoadDefaults.h"
#include "core/wave/CWavPara.h"

bool RecordingLoad::ok() const {
    // After ReadRecordingFile alone, loadStatus is still kLoadNotRead, so this is false until
    // ApplyRecordingDefaults has succeeded.
    return readResult == CWavPara::kOk && loadStatus == kLoadDone;
}

bool RecordingLoad::workMemoryLost() const {
    // These are the only two statuses that ApplySegmentDefaults returns after setSizes has been
    // called.
    return loadStatus == kLoadNoMemory || loadStatus == kLoadBadParameters;
}

bool RecordingLoad::refused() const {
    return readResult != CWavPara::kOk || loadStatus == kLoadTooShort;
}

RecordingLoad ReadRecordingFile(const char* path, CWavPara& wave, CWavPara::ReadProgress* progress,
                                const CWavPara::ScanListener& listener) {
    RecordingLoad load;
    // Starts as kLoadNotRead, so a failed read reports it without any further step.
    load.loadStatus = kLoadNotRead;
    load.readResult = wave.read(path, progress, listener);
    if (load.readResult != CWavPara::kOk) {
        load.messages = ReadFailureMessages(load.readResult);
        return load;
    }
    // Reached only after a successful read, so a read failure never gets the cut or playback
    // warnings.
    if (wave.m_dataFrames > wave.m_fileSamples)
        load.messages.push_back(CutRecordingMessage(wave.m_fileSamples, wave.m_sampleFreq));
    if (IsTooLowToPlay(wave.m_sampleFreq))
        load.messages.push_back(kTooLowToPlayMessage);
    // The too-short refusal is made here, before any defaults, so the work memory stays as it was.
    if (IsTooShortToAnalyse(wave)) {
        load.loadStatus = kLoadTooShort;
        load.messages.push_back(LoadStatusMessage(kLoadTooShort));
    }
    return load;
}

void ApplyRecordingDefaults(CWavPara& wave, CWorkMemory& work, RecordingLoad& load) {
    // A refused load keeps the messages it has and leaves the work memory untouched.
    if (load.refused())
        return;
    load.loadStatus = ApplyLoadDefaults(wave, work);
    if (load.loadStatus != kLoadDone)
        load.messages.push_back(LoadStatusMessage(load.loadStatus));
}

RecordingLoad LoadRecordingFile(const char* path, CWavPara& wave, CWorkMemory& work) {
    RecordingLoad load = ReadRecordingFile(path, wave);
    ApplyRecordingDefaults(wave, work, load);
    return load;
}
