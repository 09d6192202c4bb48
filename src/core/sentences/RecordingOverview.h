// What the window keeps of a whole long recording, made in one streaming pass over its
// samples: the minimum and maximum of every kOverviewBlock samples (the overview bar and the
// waveform), a coarse level strip (dBFS of every 10 ms) for cutting at pauses, and the
// loudest level, the reference of the grey scale. About 3 MB an hour at 44,100 Hz.
// wx-free; a builder is used by one thread at a time.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kOverviewBlock = 512;    // samples per min/max pair
constexpr double kLevelStep = 0.010;   // seconds per level of the strip
constexpr double kSilentDbfs = -100.0; // the level of digital silence

struct RecordingOverview {
    int sampleRate = 0;
    std::int64_t samples = 0;
    std::vector<std::int16_t> minima; // per kOverviewBlock samples
    std::vector<std::int16_t> maxima;
    std::vector<float> levels; // dBFS (mean square) per kLevelStep, >= kSilentDbfs
    float loudestLevel = static_cast<float>(kSilentDbfs);

    double Seconds() const { return sampleRate > 0 ? double(samples) / sampleRate : 0.0; }
};

class OverviewBuilder {
public:
    explicit OverviewBuilder(int sampleRate);
    // The next samples of channel 1, in order, in pieces of any size.
    void Add(const std::int16_t* samples, std::int64_t count);
    // Closes the last partial block and level and hands the overview over.
    RecordingOverview Finish();

private:
    void closeBlock();
    void closeLevel();
    RecordingOverview m_overview;
    int m_levelLength = 441;
    int m_inBlock = 0;
    std::int16_t m_blockMin = 0;
    std::int16_t m_blockMax = 0;
    int m_inLevel = 0;
    double m_levelSum = 0.0;
};
