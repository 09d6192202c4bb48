// The level maps of a completed run.
#include "core/analysis/LevelMaps.h"

#include <algorithm>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/FftPrimitives.h"

void finishMaps(CWorkMemory& work) {
    if (work.m_repeatTimes < 1 || work.m_winPowerMap == nullptr) {
        return;
    }
    int half = work.m_ssftSize / 2;
    int size = (work.m_ssftSize * work.m_repeatTimes) / 2;
    powerPairToDb(work.m_winPowerMap, work.m_winDbMap, work.m_widePowerMap, work.m_wideDbMap, size);
    alignWideDb(work.m_winDbMap, work.m_wideDbMap, work.m_repeatTimes, half);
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
        double shift = (wideMean - winMean) / (bins - 1);
        for (int k = 1; k < bins; ++k) {
            wide[k] = std::min(wide[k] - shift, 0.0);
        }
    }
}
