// Sizing and releasing the analysis buffers.
#include "core/analysis/CWorkMemory.h"

#include <new>

#include "core/analysis/FrameAnalyzer.h"

namespace {

const int kMaxFrameLength = 32768; // capacity of the wideband routine's scratch

bool isFrameLength(int n) {
    return n >= 4 && n <= kMaxFrameLength && (n & (n - 1)) == 0;
}

double* allocate(long long count) {
    return new (std::nothrow) double[count > 0 ? count : 1];
}

} // namespace

CWorkMemory::~CWorkMemory() {
    release();
}

int CWorkMemory::setSizes(int n, int total, int senseMode, int interval, int repeatTimes) {
    long long span = n + static_cast<long long>(interval) * (repeatTimes - 1);
    if (!isFrameLength(n) || interval < 1 || repeatTimes < 1 || total < span) {
        return 2;
    }
    m_totalLength = total;
    m_ssftSize = n;
    m_senseMode = senseMode;
    m_shortSize = 4;
    m_bandLow = 0;
    m_bandHigh = 1;
    m_interval = interval;
    m_repeatTimes = repeatTimes;
    m_excutionSize = static_cast<int>(span);

    release();
    long long mapSize = static_cast<long long>(n) * repeatTimes / 2;
    double** tracks[] = {&m_harmonicTrack, &m_powerTrack, &m_pitchLevelTrack, &m_pitchTrack};
    for (double** track : tracks) {
        *track = allocate(repeatTimes);
    }
    m_span = allocate(span);
    double** frameBuffers[] = {&m_re, &m_im, &m_power, &m_phase, &m_wide};
    for (double** buffer : frameBuffers) {
        *buffer = allocate(n);
    }
    m_winPowerMap = allocate(mapSize);
    m_winSliceDb = allocate(n);
    m_widePowerMap = allocate(mapSize);
    m_wideSliceDb = allocate(n);
    m_winDbMap = allocate(mapSize);
    m_wideDbMap = allocate(mapSize);
    m_frameAnalyzer = FrameAnalyzer::create(n);

    double* all[] = {m_harmonicTrack,
                     m_powerTrack,
                     m_pitchLevelTrack,
                     m_pitchTrack,
                     m_span,
                     m_re,
                     m_im,
                     m_power,
                     m_phase,
                     m_wide,
                     m_winPowerMap,
                     m_winSliceDb,
                     m_widePowerMap,
                     m_wideSliceDb,
                     m_winDbMap,
                     m_wideDbMap};
    bool complete = m_frameAnalyzer != nullptr;
    for (double* buffer : all) {
        complete = complete && buffer != nullptr;
    }
    if (!complete) {
        release();
        zeroSizes();
        return 1;
    }
    return 0;
}

void CWorkMemory::zeroSizes() {
    m_ssftSize = m_totalLength = m_excutionSize = 0;
    m_shortSize = m_bandHigh = m_bandLow = 0;
    m_interval = m_repeatTimes = 0;
}

void CWorkMemory::release() {
    double** all[] = {&m_harmonicTrack,
                      &m_powerTrack,
                      &m_pitchLevelTrack,
                      &m_pitchTrack,
                      &m_span,
                      &m_re,
                      &m_im,
                      &m_power,
                      &m_phase,
                      &m_wide,
                      &m_winPowerMap,
                      &m_winSliceDb,
                      &m_widePowerMap,
                      &m_wideSliceDb,
                      &m_winDbMap,
                      &m_wideDbMap};
    for (double** buffer : all) {
        delete[] * buffer;
        *buffer = nullptr;
    }
    delete m_frameAnalyzer;
    m_frameAnalyzer = nullptr;
}

bool CWorkMemory::holdsFrameAt(long long start) const {
    return m_span != nullptr && start >= 0 && start + m_ssftSize <= m_excutionSize;
}

long long CWorkMemory::runFrameStart(int frame) const {
    if (frame < 0 || frame >= m_repeatTimes ||
        !holdsFrameAt(static_cast<long long>(frame) * m_interval)) {
        return -1;
    }
    return static_cast<long long>(frame) * m_interval;
}
