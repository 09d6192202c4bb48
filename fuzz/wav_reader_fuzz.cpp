// Any bytes as a WAV file for CWavPara: read, the segment at the start and at the end of the
// recording (the second one moves the read window in a long file), and the range setter.
// Checked on every read that succeeds: the sizes follow the header, every served sample lies
// within the peaks, and the two copies of a segment agree.
#include <algorithm>
#include <cstdint>

#include "FuzzCheck.h"
#include "MemoryFile.h"
#include "core/wave/CWavPara.h"

namespace {

// A shorter segment than the program's keeps every input fast; the code paths are the same.
const int kSegmentLimit = 8192;

void CheckSizes(const CWavPara& wave) {
    FUZZ_CHECK(wave.m_channelCount == 1 || wave.m_channelCount == 2);
    FUZZ_CHECK(wave.m_quantBit == 16);
    FUZZ_CHECK(wave.m_fileSamples >= 0);
    FUZZ_CHECK(wave.m_length == std::min(wave.m_maxLength, wave.m_fileSamples));
    FUZZ_CHECK(wave.m_windowLength == std::min(CWavPara::kWindowSamples, wave.m_fileSamples));
    FUZZ_CHECK(wave.m_peakMin <= wave.m_peakMax);
}

// Fills both copies of the segment that starts at fileOffset and checks them.
void CheckSegment(CWavPara& wave, int fileOffset) {
    wave.m_fileOffset = fileOffset;
    wave.refreshSamples();
    wave.refreshPlayBuffer();
    for (int i = 0; i < wave.m_length; ++i) {
        FUZZ_CHECK(wave.m_samples[i] == wave.m_playBuffer[i]);
        FUZZ_CHECK(wave.m_playBuffer[i] >= wave.m_peakMin &&
                   wave.m_playBuffer[i] <= wave.m_peakMax);
    }
}

void CheckRanges(CWavPara& wave) {
    const int result = wave.setRanges(0, 8000, -160.0, 0.0);
    FUZZ_CHECK(result == (wave.m_sampleFreq > 0 ? CWavPara::kOk : CWavPara::kNoSampleRate));
    if (result == CWavPara::kOk) {
        FUZZ_CHECK(wave.m_freqLow >= 0 && wave.m_freqLow <= wave.m_freqHigh);
        FUZZ_CHECK(wave.m_freqHigh <= wave.m_sampleFreq / 2);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const MemoryFile file(data, size);
    CWavPara wave(kSegmentLimit);
    if (wave.read(file.path().c_str()) != CWavPara::kOk)
        return 0;
    CheckSizes(wave);
    CheckSegment(wave, 0);
    CheckSegment(wave, wave.m_fileSamples - wave.m_length);
    CheckRanges(wave);
    return 0;
}
