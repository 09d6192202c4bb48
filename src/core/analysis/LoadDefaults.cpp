// The load defaults and their messages.
#include "core/analysis/LoadDefaults.h"

#include <algorithm>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/FrameAnalysis.h"
#include "core/wave/CWavPara.h"

namespace {
// Rates below this get the 2048-sample frame and the narrower display ranges, and 22,050 Hz itself
// counts as high: 16,000 Hz gives N = 2048, 44,100 Hz gives 4096.
const int kHighRate = 22050;
// Returned by LoadStatusMessage for kLoadNotRead, and also the first line ReadFailureMessages
// gives for every failed read except a cancelled one.
const char* const kReadFailed = "ファイルの読み込みに失敗しました。";
} // namespace

int FrameLengthForRate(int sampleFreq) {
    return sampleFreq < kHighRate ? 2048 : 4096;
}

DisplayRanges DefaultRangesForRate(int sampleFreq) {
    if (sampleFreq < kHighRate) {
        return {0, 6000, -130.0, 0.0};
    }
    return {0, 8000, -160.0, 0.0};
}

bool IsTooLowToPlay(int sampleFreq) {
    // The one place of the playback floor: loading warns and MakePlayImage refuses below it.
    return sampleFreq < kLowestPlayableRate;
}

// Integer division truncates toward zero: with length 5000, N 4096 and interval 512 it gives 903 /
// 512 = 1, while 4608 gives 511 / 512 = 0. A length below N + 1 makes the count zero or negative,
// so a `< 1` test catches both.
int FrameCountFor(int length, int n, int interval) {
    return (length - n - 1) / interval;
}

// Uses the same formula as ApplySegmentDefaults, so ReadRecordingFile can refuse a recording
// before the work memory is touched.
bool IsTooShortToAnalyse(const CWavPara& wave) {
    return FrameCountFor(wave.m_length, FrameLengthForRate(wave.m_sampleFreq), kFrameInterval) < 1;
}

int ApplyLoadDefaults(CWavPara& wave, CWorkMemory& work) {
    // The samples are checked before the file offset is cleared, so a recording that was never
    // read keeps its offset.
    if (wave.m_samples == nullptr) {
        return kLoadNotRead;
    }
    wave.m_fileOffset = 0;
    return ApplySegmentDefaults(wave, work);
}

int ApplySegmentDefaults(CWavPara& wave, CWorkMemory& work) {
    if (wave.m_samples == nullptr) {
        return kLoadNotRead;
    }
    // Position and noise parameter are reset before the length check, so even kLoadTooShort leaves
    // them changed on the wave.
    wave.m_position = 0;
    wave.m_noiseParameter = kLoadNoiseParameter;

    int n = FrameLengthForRate(wave.m_sampleFreq);
    int frames = FrameCountFor(wave.m_length, n, kFrameInterval);
    if (frames < 1) { // IsTooShortToAnalyse
        return kLoadTooShort;
    }
    // The frame count passed here is the one that was just checked to be at least 1.
    if (work.setSizes(n, wave.m_length, CWorkMemory::kNormalMode, kFrameInterval, frames) != 0) {
        return kLoadNoMemory;
    }
    DisplayRanges ranges = DefaultRangesForRate(wave.m_sampleFreq);
    if (wave.setRanges(ranges.freqLow, ranges.freqHigh, ranges.dbMin, ranges.dbMax) !=
        CWavPara::kOk) {
        return kLoadBadParameters;
    }
    // This is the last start position at which a whole execution span still fits inside the
    // segment.
    wave.m_positionMax = wave.m_length - work.m_excutionSize;
    wave.refreshSamples();
    // The copy reads m_samples only after refreshSamples, and it takes the first execution span
    // starting at position 0.
    std::copy(wave.m_samples + wave.m_position,
              wave.m_samples + wave.m_position + work.m_excutionSize, work.m_span);
    // Analyses the slice at frame 0, so the slice view has data as soon as loading ends.
    analyzeSlice(work, 0, wave.m_noiseParameter);
    return kLoadDone;
}

// kLoadDone maps to an empty line; the default case covers kLoadBadParameters and any other value.
const char* LoadStatusMessage(int status) {
    switch (status) {
    case kLoadDone:
        return "";
    case kLoadNotRead:
        return kReadFailed;
    case kLoadTooShort:
        return "data length not enough.";
    case kLoadNoMemory:
        return "記憶領域の確保に失敗しました。";
    default:
        return "パラメータに不整合がありました。";
    }
}

std::string CutRecordingMessage(int frames, int rate) {
    // frames is widened before dividing, and whole seconds and then whole minutes are truncated:
    // 200,000,000 frames at 44,100 Hz gives 4535 s, which is 75 min, shown as 1 hour and 15
    // minutes. A rate that is not positive shows 0 and 0 instead of dividing by it.
    const long long minutes = rate > 0 ? (long long)frames / rate / 60 : 0;
    return "録音が長すぎるため、初めの " + std::to_string(minutes / 60) + " 時間 " +
           std::to_string(minutes % 60) + " 分だけを開きました。";
}

std::vector<std::string> ReadFailureMessages(int readResult) {
    std::vector<std::string> lines;
    if (readResult == CWavPara::kOk) {
        return lines;
    }
    // A cancelled read gives only its own line, without kReadFailed.
    if (readResult == CWavPara::kCancelled) {
        lines.push_back("読み込みを中止しました。");
        return lines;
    }
    lines.push_back(kReadFailed);
    // Only channel-count and bit-depth errors add a second line after kReadFailed.
    if (readResult == CWavPara::kBadChannels) {
        lines.push_back("wavファイルのチャンネル数は1か2になるようにしてください。");
    } else if (readResult == CWavPara::kBadBits) {
        lines.push_back("wavファイルの量子化数は16になるようにしてください。");
    }
    return lines;
}
