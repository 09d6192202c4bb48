// The level maps of a completed run.
#include "core/analysis/LevelMaps.h"

#include <algorithm>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/LevelPairScale.h"

void finishMaps(CWorkMemory& work) {
    if (work.m_repeatTimes < 1 || work.m_winPowerMap == nullptr) {
        return;
    }
    int half = work.m_ssftSize / 2;
    // Each map has frames times N/2 entries, counted in long long. The scale is scanned over all
    // of them, so every row shares one peak and one floor.
    long long size = static_cast<long long>(work.m_ssftSize) * work.m_repeatTimes / 2;
    LevelPairScale scale(work.m_winPowerMap, work.m_widePowerMap, size);
    // When the level map shares memory with the power map, ConvertInPlace reads the powers from
    // the level rows themselves.
    const bool inPlace = work.m_winDbMap == work.m_winPowerMap;
    // Frame by frame, so that the alignment finds both rows still in the cache.
    for (int f = 0; f < work.m_repeatTimes; ++f) {
        long long row = static_cast<long long>(f) * half;
        double* winDb = work.m_winDbMap + row;
        double* wideDb = work.m_wideDbMap + row;
        if (inPlace) {
            scale.ConvertInPlace(winDb, wideDb, half);
        } else {
            scale.Convert(work.m_winPowerMap + row, work.m_widePowerMap + row, winDb, wideDb, half);
        }
        // Each row is aligned right after its conversion, with frames = 1.
        alignWideDb(winDb, wideDb, 1, half);
    }
}

void alignWideDb(const double* winDb, double* wideDb, int frames, int bins) {
    if (bins < 2) {
        return;
    }
    for (int f = 0; f < frames; ++f) {
        const double* win = winDb + static_cast<long long>(f) * bins;
        double* wide = wideDb + static_cast<long long>(f) * bins;
        double winMean = 0.0;
        double wideMean = 0.0;
        for (int k = 1; k < bins; ++k) {
            winMean += win[k];
            wideMean += wide[k];
        }
        // The shift is the mean difference over bins 1 ... h-1: a win mean of -40 and a wide mean
        // of -30 give a shift of 10. After clipping at 0 the means match only where no bin was
        // clipped.
        double shift = (wideMean - winMean) / (bins - 1);
        for (int k = 1; k < bins; ++k) {
            wide[k] = std::min(wide[k] - shift, 0.0);
        }
    }
}
