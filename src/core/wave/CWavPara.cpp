// The WAV reader: header checks, the peak scan, the read window and the segment buffers.
#include "core/wave/CWavPara.h"

#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "core/wave/WavHeader.h"

namespace {

bool hostIsLittleEndian() {
    const std::uint16_t probe = 1;
    unsigned char first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

std::int16_t readInt16(const unsigned char* p) {
    return static_cast<std::int16_t>(ReadLe16(p));
}

void zeroSamples(std::int16_t* samples, int count) {
    std::memset(samples, 0, sizeof(std::int16_t) * static_cast<size_t>(count));
}

} // namespace

CWavPara::CWavPara(int maxLength) : m_maxLength(std::max(0, maxLength)) {}

CWavPara::~CWavPara() {
    releaseBuffers();
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
    delete[] m_readBuffer;
}

int CWavPara::read(const char* path) {
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_file = std::fopen(path, "rb");
    if (m_file == nullptr) {
        return kBadFile;
    }
    std::uint32_t dataBytes = 0;
    bool negativeSize = false;
    int headerResult = readHeader(&dataBytes, &negativeSize);
    if (headerResult != kOk) {
        return headerResult;
    }
    if (negativeSize) {
        return kBadFile;
    }
    m_fileSamples = static_cast<int>((dataBytes / 2) / static_cast<std::uint32_t>(m_channelCount));
    m_windowLength = std::min(kWindowSamples, m_fileSamples);

    delete[] m_readBuffer;
    m_readBufferBytes = m_windowLength * m_channelCount * 2;
    m_readBuffer = new (std::nothrow) std::int16_t[std::max(1, m_windowLength * m_channelCount)];
    if (m_readBuffer == nullptr) {
        m_readBufferBytes = 0;
        return kBadFile;
    }

    m_length = std::min(m_maxLength, m_fileSamples);
    m_windowStart = 0;
    m_peakMax = m_peakMin = 0;
    releaseBuffers();
    if (!allocateBuffers()) {
        releaseBuffers();
        return kNoSegmentMemory;
    }
    scanDataChunk();
    return kOk;
}

// Reads the 44 header bytes field by field in file order, stopping at the first mismatch.
int CWavPara::readHeader(std::uint32_t* dataBytes, bool* negativeSize) {
    unsigned char header[kWavHeaderBytes] = {};
    size_t got = std::fread(header, 1, kWavHeaderBytes, m_file);
    auto has = [got](size_t offset, size_t size) { return got >= offset + size; };

    if (!has(kWavRiffTag, 4) || std::memcmp(header + kWavRiffTag, "RIFF", 4) != 0) {
        return kBadFile;
    }
    if (!has(kWavWaveTag, 4) || std::memcmp(header + kWavWaveTag, "WAVE", 4) != 0) {
        return kBadFile;
    }
    if (!has(kWavFmtTag, 3) || std::memcmp(header + kWavFmtTag, "fmt", 3) != 0) {
        return kBadFile;
    }
    if (!has(kWavChannels, 2)) {
        return kBadFile;
    }
    std::int16_t channels = readInt16(header + kWavChannels);
    if (channels != 1 && channels != 2) {
        return kBadChannels;
    }
    m_channelCount = channels;
    if (!has(kWavSampleRate, 4)) {
        return kBadFile;
    }
    m_sampleFreq = static_cast<std::int32_t>(ReadLe32(header + kWavSampleRate));
    if (!has(kWavBitsPerSample, 2)) {
        return kBadFile;
    }
    m_quantBit = readInt16(header + kWavBitsPerSample);
    if (m_quantBit != 16) {
        return kBadBits;
    }
    if (!has(kWavDataTag, 4) || std::memcmp(header + kWavDataTag, "data", 4) != 0) {
        return kBadFile;
    }
    if (!has(kWavDataSize, 4)) {
        return kBadFile;
    }
    std::int32_t size = static_cast<std::int32_t>(ReadLe32(header + kWavDataSize));
    *negativeSize = size < 0;
    *dataBytes = size < 0 ? 0 : static_cast<std::uint32_t>(size);
    return kOk;
}

bool CWavPara::allocateBuffers() {
    m_samples = new (std::nothrow) double[std::max(1, m_length)];
    m_playBuffer = new (std::nothrow) std::int16_t[std::max(1, m_length)];
    m_window = new (std::nothrow) std::int16_t[std::max(1, m_windowLength)];
    return m_samples != nullptr && m_playBuffer != nullptr && m_window != nullptr;
}

void CWavPara::releaseBuffers() {
    delete[] m_samples;
    m_samples = nullptr;
    delete[] m_playBuffer;
    m_playBuffer = nullptr;
    delete[] m_window;
    m_window = nullptr;
}

int CWavPara::fillReadBuffer(int frames) {
    size_t wanted = static_cast<size_t>(frames) * m_channelCount * 2;
    size_t got = std::fread(m_readBuffer, 1, wanted, m_file);
    size_t samples = got / 2; // half a sample at the end of the file is not a sample
    if (!hostIsLittleEndian()) {
        for (size_t i = 0; i < samples; ++i) {
            m_readBuffer[i] = readInt16(reinterpret_cast<unsigned char*>(m_readBuffer + i));
        }
    }
    return static_cast<int>((samples + m_channelCount - 1) / m_channelCount);
}

// One pass over the data chunk: the first window is kept, the peaks cover every sample.
// Only the frames the file holds are visited: when it ends early, every later sample is 0.
void CWavPara::scanDataChunk() {
    for (int start = 0; start < m_fileSamples; start += m_windowLength) {
        int frames = std::min(m_windowLength, m_fileSamples - start);
        int held = fillReadBuffer(frames);
        for (int i = 0; i < held; ++i) {
            std::int16_t v = m_readBuffer[static_cast<size_t>(i) * m_channelCount];
            if (start == 0) {
                m_window[i] = v;
            }
            if (start == 0 && i == 0) {
                m_peakMax = m_peakMin = v;
            }
            m_peakMax = std::max(m_peakMax, v);
            m_peakMin = std::min(m_peakMin, v);
        }
        if (held < frames) {
            if (start == 0) {
                zeroSamples(m_window + held, frames - held);
            }
            m_peakMax = std::max(m_peakMax, std::int16_t{0});
            m_peakMin = std::min(m_peakMin, std::int16_t{0});
            break;
        }
    }
}

void CWavPara::refreshWindow() {
    if (m_window == nullptr || m_windowLength >= m_fileSamples) {
        return;
    }
    bool inside =
        m_fileOffset >= m_windowStart && static_cast<long long>(m_windowStart) + m_windowLength >=
                                             static_cast<long long>(m_fileOffset) + m_length;
    if (inside) {
        return;
    }
    m_windowStart = std::max(0, m_fileOffset - m_windowLength / 2);
    if (static_cast<long long>(m_windowStart) + m_windowLength > m_fileSamples) {
        m_windowStart = m_fileSamples - m_windowLength;
    }
    off_t byte = kWavHeaderBytes + static_cast<off_t>(2) * m_channelCount * m_windowStart;
    if (fseeko(m_file, byte, SEEK_SET) != 0) {
        std::fseek(m_file, 0, SEEK_END); // what follows reads nothing and zero-fills
    }
    int held = fillReadBuffer(m_windowLength);
    for (int i = 0; i < held; ++i) {
        m_window[i] = m_readBuffer[static_cast<size_t>(i) * m_channelCount];
    }
    zeroSamples(m_window + held, m_windowLength - held);
}

// Segment sample i is window entry m_fileOffset - m_windowStart + i; outside the window, 0.
void CWavPara::copySegment(double* doubles, std::int16_t* shorts) const {
    long long first = static_cast<long long>(m_fileOffset) - m_windowStart;
    for (int i = 0; i < m_length; ++i) {
        long long index = first + i;
        std::int16_t v = (index >= 0 && index < m_windowLength) ? m_window[index] : 0;
        if (doubles != nullptr) {
            doubles[i] = v;
        } else {
            shorts[i] = v;
        }
    }
}

void CWavPara::refreshSamples() {
    if (m_samples == nullptr || m_window == nullptr) {
        return;
    }
    refreshWindow();
    copySegment(m_samples, nullptr);
}

void CWavPara::refreshPlayBuffer() {
    if (m_playBuffer == nullptr || m_window == nullptr) {
        return;
    }
    refreshWindow();
    copySegment(nullptr, m_playBuffer);
}

int CWavPara::setRanges(int fLow, int fHigh, double dbMin, double dbMax) {
    if (m_sampleFreq <= 0) {
        return kNoSampleRate;
    }
    int nyquist = m_sampleFreq / 2;
    if (fLow < 0 || fLow > nyquist) {
        fLow = 0;
    }
    if (fHigh < 0 || fHigh > nyquist) {
        fHigh = nyquist;
    }
    if (fHigh < fLow) {
        fLow = 0;
    }
    if (dbMax > 0.0) {
        dbMax = 0.0;
    }
    if (dbMin > dbMax) {
        // Kept as given: an inverted range is widened downwards, not swapped.
        dbMin -= 200.0;
    }
    m_freqLow = fLow;
    m_freqHigh = fHigh;
    m_dbMin = dbMin;
    m_dbMax = dbMax;
    return kOk;
}
