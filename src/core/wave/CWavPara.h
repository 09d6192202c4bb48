// CWavPara: one recording read from a 16-bit PCM WAV file with the canonical 44-byte header,
// or its 64-bit form RF64 (the same chunks after a "ds64" chunk); channel 1 only is kept, as
// a resident read window and as the in-memory segment that is analysed (doubles) and played
// (16-bit samples). Also carries the span and display ranges.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>

class CWavPara {
public:
    static constexpr int kWindowSamples = 13230000;  // read window W: 300 s at 44,100 Hz
    static constexpr int kDefaultMaxLength = 441000; // segment limit: 10 s at 44,100 Hz

    // Results of read() and setRanges().
    enum Result {
        kOk = 0,
        kNoSegmentMemory = 1, // a segment buffer could not be allocated
        kBadFile = 2,         // not a regular file, cannot be opened, a fixed field differs,
                              // or the read buffer cannot be allocated
        kNoSampleRate = 3,    // setRanges: the sample rate is not positive
        kBadChannels = 4,     // the channel count is not 1 or 2
        kBadBits = 5,         // the bits per sample are not 16
        kCancelled = 6,       // the peak scan was stopped through ReadProgress::cancel
    };

    // Shared between a read on one thread and another that watches it.
    struct ReadProgress {
        std::atomic<int> percent{0};     // of the peak scan, written by the read
        std::atomic<bool> cancel{false}; // set by the watcher; the scan stops at its next piece
    };

    // Hears channel 1 of the whole data chunk during the peak scan, in order and in pieces
    // (the samples the file holds), on the reading thread.
    using ScanListener = std::function<void(const std::int16_t* samples, int count)>;

    explicit CWavPara(int maxLength = kDefaultMaxLength);
    virtual ~CWavPara();
    CWavPara(const CWavPara&) = delete;
    CWavPara& operator=(const CWavPara&) = delete;

    // Opens and checks the file, scans channel 1 of the whole data chunk for the peaks,
    // fills the window and allocates (but does not fill) the segment buffers.
    // kOk, kNoSegmentMemory, kBadFile, kBadChannels, kBadBits or kCancelled (see Result).
    // listener (may be empty) hears the samples as they are scanned.
    // The data size field (unsigned; RF64's 64-bit one) gives the sample count, at most
    // INT_MAX frames; samples the file does not hold read as 0. The scan goes in pieces of
    // kScanFrames: progress (may be null) hears of each and may stop it.
    int read(const char* path, ReadProgress* progress = nullptr, const ScanListener& listener = {});
    static constexpr int kScanFrames = 1 << 20;

    // Fill m_samples / m_playBuffer with the segment m_fileOffset ... + m_length - 1,
    // reading another window from the file first when the segment lies outside it.
    // Samples outside the file read as 0. Nothing happens before a successful read.
    void refreshSamples();
    void refreshPlayBuffer();

    // Moves the segment to file samples offset ... offset + length - 1 (length at most
    // m_maxLength, which a long recording raises to hold a sentence) and reallocates its two
    // buffers, unfilled. kNoSegmentMemory (buffers released) or kOk; nothing happens before
    // a successful read (kBadFile).
    int setSegment(int offset, int length);

    // Stores the display ranges after clamping them to 0 ... Nyquist and dbMax <= 0.
    // kNoSampleRate when the sample rate is not positive (nothing stored), else kOk.
    int setRanges(int fLow, int fHigh, double dbMin, double dbMax);

    double* m_samples = nullptr;          // m_length entries, owned
    std::int16_t* m_playBuffer = nullptr; // m_length entries, owned
    std::FILE* m_file = nullptr;          // open "rb" from a successful read on
    std::int16_t* m_readBuffer = nullptr; // one window of interleaved frames, owned
    int m_readBufferBytes = 0;
    std::int16_t* m_window = nullptr; // channel 1 of the read window, m_windowLength entries
    std::int16_t m_peakMax = 0;       // channel-1 peaks over the whole file
    std::int16_t m_peakMin = 0;
    int m_maxLength = kDefaultMaxLength;
    int m_length = 0;
    // Window length: W, or the file's sample count when the file is shorter.
    int m_windowLength = kWindowSamples;
    int m_windowStart = 0;
    int m_fileOffset = 0;
    int m_fileSamples = 0;
    // The frames the data chunk says it holds; more than m_fileSamples when the file is longer
    // than INT_MAX frames (13.5 hours at 44,100 Hz), of which only the first are read.
    std::int64_t m_dataFrames = 0;
    std::int64_t m_dataOffset = 0; // the first sample's byte in the file
    int m_position = 0;
    int m_positionMax = 0;
    float m_noiseParameter = 0.00001f;
    int m_sampleFreq = 0;
    int m_quantBit = 0;
    int m_channelCount = 1;
    int m_freqLow = 0;
    int m_freqHigh = 0;
    double m_dbMin = 0.0;
    double m_dbMax = 0.0;

private:
    int readHeader(std::uint64_t* dataBytes);
    bool allocateBuffers();
    void releaseBuffers();
    bool scanDataChunk(ReadProgress* progress, const ScanListener& listener); // false: cancelled
    // Reads up to `frames` sample frames at the file's current position into m_readBuffer.
    // Returns how many of them have their channel-1 sample in the file; the buffer past
    // those is left as it was, so the callers take the missing samples as 0 themselves
    // (a header may promise far more than the file holds).
    int fillReadBuffer(int frames);
    void refreshWindow();
    void copySegment(double* doubles, std::int16_t* shorts) const;
};
