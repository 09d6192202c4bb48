/*
 * Builds a RecordingOverview in one streaming pass: Add folds each sample into a running min/max
 * block and a running sum of squares, closing a block every kOverviewBlock samples and a level
 * every m_levelLength samples, and Finish flushes both partial ones.
 */
#include "core/sentences/RecordingOverview.h"

#include <algorithm>
#include <cmath>

OverviewBuilder::OverviewBuilder(int sampleRate) {
    m_overview.sampleRate = sampleRate;
    // This is the number of samples per level, kept at least 1; 44,100 Hz gives 441.
    m_levelLength = std::max(1, static_cast<int>(std::lround(sampleRate * kLevelStep)));
}

void OverviewBuilder::Add(const std::int16_t* samples, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int16_t s = samples[i];
        if (m_inBlock == 0) {
            m_blockMin = s;
            m_blockMax = s;
        } else {
            m_blockMin = std::min(m_blockMin, s);
            m_blockMax = std::max(m_blockMax, s);
        }
        if (++m_inBlock == kOverviewBlock)
            closeBlock();
        m_levelSum += double(s) * s;
        if (++m_inLevel == m_levelLength)
            closeLevel();
    }
    m_overview.samples += count;
}

void OverviewBuilder::closeBlock() {
    m_overview.minima.push_back(m_blockMin);
    m_overview.maxima.push_back(m_blockMax);
    m_inBlock = 0;
}

void OverviewBuilder::closeLevel() {
    // The mean square is scaled to full scale, so a constant -32768 gives 1.0, which is 0 dB. A
    // partial last level divides by its own count.
    const double meanSquare = m_levelSum / (double(m_inLevel) * 32768.0 * 32768.0);
    const double db = meanSquare > 0.0 ? 10.0 * std::log10(meanSquare) : kSilentDbfs;
    const float level = static_cast<float>(std::max(kSilentDbfs, db));
    m_overview.levels.push_back(level);
    m_overview.loudestLevel = std::max(m_overview.loudestLevel, level);
    m_inLevel = 0;
    m_levelSum = 0.0;
}

RecordingOverview OverviewBuilder::Finish() {
    if (m_inBlock > 0)
        closeBlock();
    if (m_inLevel > 0)
        closeLevel();
    RecordingOverview done = std::move(m_overview);
    // The builder is reset with its rate kept, so the same builder can take another recording.
    m_overview = RecordingOverview();
    m_overview.sampleRate = done.sampleRate;
    return done;
}
