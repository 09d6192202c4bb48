// The WAV reader: header checks, the peak scan, the read window and the segment buffers.
#include "core/wave/CWavPara.h"

#include <sys/types.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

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

// A negative limit becomes 0; the segment buffers still get one entry each, since every allocation
// asks for at least 1.
CWavPara::CWavPara(int maxLength) : m_maxLength(std::max(0, maxLength)) {}

// m_readBuffer is freed here because releaseBuffers leaves it alone.
CWavPara::~CWavPara() {
    releaseBuffers();
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
    delete[] m_readBuffer;
}

int CWavPara::read(const char* path, ReadProgress* progress, const ScanListener& listener) {
    // A second read on the same object closes the previous file first, so one CWavPara can be
    // reused for another recording.
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    // A FIFO would block the open until a writer came; a device could be read forever.
    std::error_code error;
    // With the error_code overload, a missing or unreadable path gives false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) {
        return kBadFile;
    }
    m_file = std::fopen(path, "rb");
    if (m_file == nullptr) {
        return kBadFile;
    }
    std::uint64_t dataBytes = 0;
    int headerResult = readHeader(&dataBytes);
    if (headerResult != kOk) {
        return headerResult;
    }
    // 2 bytes per 16-bit sample and one sample per channel: 176,400 data bytes in stereo give
    // 44,100 frames. m_channelCount is 1 or 2 here, because readHeader passed.
    const std::uint64_t frames = (dataBytes / 2) / static_cast<std::uint64_t>(m_channelCount);
    m_dataFrames = static_cast<std::int64_t>(std::min<std::uint64_t>(frames, INT64_MAX));
    // Frame counts are int elsewhere, so frames past INT_MAX are never read; m_dataFrames keeps
    // the full count.
    m_fileSamples =
        static_cast<int>(std::min<std::uint64_t>(frames, static_cast<std::uint64_t>(INT_MAX)));
    m_windowLength = std::min(kWindowSamples, m_fileSamples);

    delete[] m_readBuffer;
    // Room for one window of interleaved frames, the most refreshWindow reads at once.
    m_readBufferBytes = m_windowLength * m_channelCount * 2;
    m_readBuffer = new (std::nothrow) std::int16_t[std::max(1, m_windowLength * m_channelCount)];
    if (m_readBuffer == nullptr) {
        m_readBufferBytes = 0;
        return kBadFile;
    }

    // The segment starts at file sample 0 and covers at most m_maxLength samples until setSegment
    // moves it.
    m_length = std::min(m_maxLength, m_fileSamples);
    m_windowStart = 0;
    m_peakMax = m_peakMin = 0;
    // Buffers from an earlier read are freed before new ones are sized for this file.
    releaseBuffers();
    if (!allocateBuffers()) {
        releaseBuffers();
        return kNoSegmentMemory;
    }
    // The scan must start at the first sample, whose byte readHeader stored in m_dataOffset.
    if (fseeko(m_file, static_cast<off_t>(m_dataOffset), SEEK_SET) != 0) {
        std::fseek(m_file, 0, SEEK_END); // the scan reads nothing and zero-fills
    }
    return scanDataChunk(progress, listener) ? kOk : kCancelled;
}

// Checks the 44 header bytes field by field in file order, stopping at the first mismatch.
int CWavPara::readHeader(std::uint64_t* dataBytes) {
    // A short file still reaches CanonicalWavHeader with the count actually read; the zeroed
    // arrays make unread bytes 0.
    unsigned char bytes[kWavHeadBytes] = {};
    const size_t read = std::fread(bytes, 1, sizeof bytes, m_file);
    unsigned char header[kWavHeaderBytes] = {};
    size_t got = 0;
    std::uint64_t ds64DataBytes = 0;
    // RF64 is detected on the raw bytes because the RIFF tag test below lets an RF64 file through.
    const bool rf64 = read >= 4 && std::memcmp(bytes, "RF64", 4) == 0;
    if (!CanonicalWavHeader(bytes, read, header, &got, &m_dataOffset, &ds64DataBytes)) {
        return kBadFile;
    }
    // A field is read only when the bytes CanonicalWavHeader filled reach its end.
    auto has = [got](size_t offset, size_t size) { return got >= offset + size; };

    if (!has(kWavRiffTag, 4) || (std::memcmp(header + kWavRiffTag, "RIFF", 4) != 0 && !rf64)) {
        return kBadFile;
    }
    if (!has(kWavWaveTag, 4) || std::memcmp(header + kWavWaveTag, "WAVE", 4) != 0) {
        return kBadFile;
    }
    // Only three bytes are compared, so the byte after "fmt" may be anything.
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
    // m_channelCount is set only once the count is 1 or 2, so read's frame arithmetic divides by
    // nothing else.
    m_channelCount = channels;
    if (!has(kWavSampleRate, 4)) {
        return kBadFile;
    }
    // The rate is not range-checked here; setRanges refuses a non-positive one.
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
    // In RF64, a 32-bit size equal to kRf64SeeDs64 defers to the 64-bit size from the ds64 chunk.
    // Otherwise the 32-bit field counts as unsigned.
    const std::uint32_t size = ReadLe32(header + kWavDataSize);
    *dataBytes = (rf64 && size == kRf64SeeDs64) ? ds64DataBytes : size;
    return kOk;
}

int CWavPara::setSegment(int offset, int length) {
    // m_window is non-null only after a read got as far as allocating, so this rejects a call
    // before a successful read.
    if (m_file == nullptr || m_window == nullptr)
        return kBadFile;
    delete[] m_samples;
    delete[] m_playBuffer;
    // E.g. offset -5 becomes 0, and length 500,000 under the default limit becomes 441,000.
    m_fileOffset = std::max(0, offset);
    m_length = std::max(0, std::min(length, m_maxLength));
    m_samples = new (std::nothrow) double[std::max(1, m_length)];
    m_playBuffer = new (std::nothrow) std::int16_t[std::max(1, m_length)];
    if (m_samples == nullptr || m_playBuffer == nullptr) {
        // releaseBuffers frees m_window too, so from here on setSegment and the refresh calls do
        // nothing until the next read.
        releaseBuffers();
        return kNoSegmentMemory;
    }
    return kOk;
}

// Because every size is at least 1, an empty recording still gets non-null buffers. A nothrow
// failure leaves null, and read releases whatever was allocated.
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
    // The file is little-endian, so on a big-endian host each sample's two bytes are read back in
    // file order and stored as a native value.
    if (!hostIsLittleEndian()) {
        for (size_t i = 0; i < samples; ++i) {
            m_readBuffer[i] = readInt16(reinterpret_cast<unsigned char*>(m_readBuffer + i));
        }
    }
    // The count rounds up: a frame counts once its channel-1 sample has arrived. E.g. 7 stereo
    // bytes make 3 samples and (3 + 1) / 2 = 2 frames, the second without its channel-2 sample.
    return static_cast<int>((samples + m_channelCount - 1) / m_channelCount);
}

// One pass over the data chunk in pieces: the first window is kept, the peaks cover every
// sample. Only the frames the file holds are visited: when it ends early, every later sample
// is 0. Between pieces, progress hears how far it is and may stop it.
bool CWavPara::scanDataChunk(ReadProgress* progress, const ScanListener& listener) {
    // Pieces never exceed the window, and they hold at least 1 frame so the loop always moves on.
    const int piece = std::max(1, std::min(kScanFrames, m_windowLength));
    std::vector<std::int16_t> heard(listener ? static_cast<size_t>(piece) : 0);
    // The peaks start from the first sample, not 0, so a file of only negative samples reports a
    // negative maximum.
    bool first = true;
    for (int start = 0; start < m_fileSamples; start += piece) {
        if (progress != nullptr && progress->cancel.load()) {
            return false;
        }
        const int frames = std::min(piece, m_fileSamples - start);
        const int held = fillReadBuffer(frames);
        for (int i = 0; i < held; ++i) {
            // Channel 1 is the first sample of each interleaved frame.
            const std::int16_t v = m_readBuffer[static_cast<size_t>(i) * m_channelCount];
            // The same as start + i < m_windowLength: only frames inside the first window are kept
            // in it.
            if (start < m_windowLength - i) {
                m_window[start + i] = v;
            }
            if (first) {
                m_peakMax = m_peakMin = v;
                first = false;
            }
            m_peakMax = std::max(m_peakMax, v);
            m_peakMin = std::min(m_peakMin, v);
            if (listener)
                heard[i] = v;
        }
        if (listener)
            listener(heard.data(), held);
        // A short read means the file ended. The rest of the window becomes 0, and because those
        // samples count as 0, the peaks take 0 in.
        if (held < frames) {
            if (start + held < m_windowLength) {
                zeroSamples(m_window + start + held, m_windowLength - start - held);
            }
            m_peakMax = std::max(m_peakMax, std::int16_t{0});
            m_peakMin = std::min(m_peakMin, std::int16_t{0});
            break;
        }
        if (progress != nullptr) {
            // E.g. start 1,048,576 plus 1,048,576 frames out of 4,194,304 gives 50; the product is
            // formed in 64 bits.
            progress->percent.store(static_cast<int>((static_cast<std::int64_t>(start) + frames) *
                                                     100 / m_fileSamples));
        }
        // This holds only for the last piece: 10 samples in pieces of 4 start at 0, 4 and 8, and
        // stop after 8 since 8 > 6.
        if (start > m_fileSamples - piece) {
            break; // the next start would pass INT_MAX
        }
    }
    return true;
}

void CWavPara::refreshWindow() {
    // A window that holds the whole file never needs rereading.
    if (m_window == nullptr || m_windowLength >= m_fileSamples) {
        return;
    }
    // The segment is inside when it starts no earlier and ends no later than the window; the end
    // sums are in long long.
    bool inside =
        m_fileOffset >= m_windowStart && static_cast<long long>(m_windowStart) + m_windowLength >=
                                             static_cast<long long>(m_fileOffset) + m_length;
    if (inside) {
        return;
    }
    // Otherwise the window is centred on the segment start and kept inside the file. E.g. W
    // 13,230,000, 20,000,000 samples and offset 15,000,000 give 8,385,000, which would end at
    // 21,615,000, so the start moves to 6,770,000.
    m_windowStart = std::max(0, m_fileOffset - m_windowLength / 2);
    if (static_cast<long long>(m_windowStart) + m_windowLength > m_fileSamples) {
        m_windowStart = m_fileSamples - m_windowLength;
    }
    // Frame m_windowStart sits 2 bytes per sample times the channel count past the data start,
    // computed in off_t.
    off_t byte =
        static_cast<off_t>(m_dataOffset) + static_cast<off_t>(2) * m_channelCount * m_windowStart;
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
    // Indices before or past the window, as for a segment that runs past the end of a short file,
    // yield 0.
    long long first = static_cast<long long>(m_fileOffset) - m_windowStart;
    for (int i = 0; i < m_length; ++i) {
        long long index = first + i;
        std::int16_t v = (index >= 0 && index < m_windowLength) ? m_window[index] : 0;
        // A non-null doubles selects the analysis buffer; otherwise shorts is written, so each
        // call fills exactly one of them.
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
    // The window must be current first, because copySegment reads only what is resident.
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
    // Integer Nyquist: 44,100 Hz gives 22,050. A bound outside 0 ... Nyquist falls back to 0 or to
    // Nyquist.
    int nyquist = m_sampleFreq / 2;
    if (fLow < 0 || fLow > nyquist) {
        fLow = 0;
    }
    if (fHigh < 0 || fHigh > nyquist) {
        fHigh = nyquist;
    }
    // Crossed bounds keep fHigh and drop fLow, e.g. 5,000 and 1,000 become 0 and 1,000.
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
