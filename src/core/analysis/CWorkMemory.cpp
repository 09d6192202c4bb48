// Sizing and releasing the analysis buffers.
#include "core/analysis/CWorkMemory.h"

#include <new>

#include "core/analysis/FrameAnalyzer.h"

namespace {

// The power-of-two test clears the lowest set bit: 1024 & 1023 is 0, but 1000 & 999 is not. The
// lower bound 4 matches the short transform's size.
const int kMaxFrameLength = 32768; // capacity of the wideband routine's scratch

bool isFrameLength(int n) {
    return n >= 4 && n <= kMaxFrameLength && (n & (n - 1)) == 0;
}

// Nothrow new yields null instead of throwing, and fit reads null as failure. A count of 0 or less
// still gets one element.
double* allocate(long long count) {
    return new (std::nothrow) double[count > 0 ? count : 1];
}

} // namespace

CWorkMemory::CWorkMemory(bool levelsInPowerMaps) : m_levelsInPowerMaps(levelsInPowerMaps) {}

CWorkMemory::~CWorkMemory() {
    release();
}

int CWorkMemory::setSizes(int n, int total, int senseMode, int interval, int repeatTimes) {
    // Computed in long long because I (d - 1) can pass the int range. Once total >= span holds,
    // span fits in int for m_excutionSize, since total is an int.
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

    // One map row per frame of h = N/2 bins: with N = 1024 and d = 500, each map holds 256000
    // doubles.
    long long mapSize = static_cast<long long>(n) * repeatTimes / 2;
    // && stops at the first group that fails, so later groups are not fitted. Release below frees
    // them all anyway.
    bool complete = fit({&m_harmonicTrack, &m_powerTrack, &m_pitchLevelTrack, &m_pitchTrack},
                        m_trackCapacity, repeatTimes) &&
                    fit({&m_span}, m_spanCapacity, span) &&
                    fit({&m_re, &m_im, &m_power, &m_phase, &m_wide, &m_winSliceDb, &m_wideSliceDb},
                        m_frameCapacity, n) &&
                    fitMaps(mapSize);
    // The analyser is rebuilt only when N changes, and a null from Create counts as a failed
    // allocation.
    if (complete && (m_frameAnalyzer == nullptr || m_frameAnalyzer->size() != n)) {
        delete m_frameAnalyzer;
        m_frameAnalyzer = FrameAnalyzer::Create(n);
        complete = m_frameAnalyzer != nullptr;
    }
    if (!complete) {
        release();
        zeroSizes();
        return 1;
    }
    return 0;
}

// Buffers already as large as asked are kept: a recording like the one before touches no new
// memory. Otherwise the group is allocated afresh (old contents gone, new ones undefined).
bool CWorkMemory::fit(std::initializer_list<double**> group, long long& capacity, long long count) {
    // One capacity covers the whole group, so its buffers are always reallocated together.
    if (count <= capacity) {
        return true;
    }
    bool complete = true;
    for (double** buffer : group) {
        // The old block is freed before the new one is allocated. After a failure nothing old
        // remains, and capacity 0 makes the next call reallocate the whole group.
        delete[] * buffer;
        *buffer = allocate(count);
        complete = complete && *buffer != nullptr;
    }
    capacity = complete ? count : 0;
    return complete;
}

bool CWorkMemory::fitMaps(long long count) {
    if (!m_levelsInPowerMaps) {
        return fit({&m_winPowerMap, &m_widePowerMap, &m_winDbMap, &m_wideDbMap}, m_mapCapacity,
                   count);
    }
    // In shared mode only the two power maps are allocated, and the level maps alias them.
    // m_mapCapacity then counts just those two.
    bool complete = fit({&m_winPowerMap, &m_widePowerMap}, m_mapCapacity, count);
    m_winDbMap = m_winPowerMap;
    m_wideDbMap = m_widePowerMap;
    return complete;
}

void CWorkMemory::zeroSizes() {
    m_ssftSize = m_totalLength = m_excutionSize = 0;
    m_shortSize = m_bandHigh = m_bandLow = 0;
    m_interval = m_repeatTimes = 0;
}

void CWorkMemory::release() {
    // The aliases are nulled first, so the loop does not delete the power maps a second time.
    if (m_levelsInPowerMaps) {
        m_winDbMap = m_wideDbMap = nullptr; // released with the power maps
    }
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
    // Zero capacities make the next setSizes allocate every group afresh.
    m_trackCapacity = m_spanCapacity = m_frameCapacity = m_mapCapacity = 0;
    delete m_frameAnalyzer;
    m_frameAnalyzer = nullptr;
}

// Example: N = 1024, I = 256 and d = 10 give e = 3328. The last frame starts at 2304, and 2304 +
// 1024 = 3328 still fits.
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
