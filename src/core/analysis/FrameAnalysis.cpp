// The program's run frame and slice on top of FrameAnalyzer.
#include "core/analysis/FrameAnalysis.h"

#include <algorithm>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/FrameAnalyzer.h"
#include "core/analysis/LevelPairScale.h"

namespace {

// An analyzer built for another size counts as absent, so every call reports 1 until one of
// m_ssftSize is present.
bool hasAnalyzer(const CWorkMemory& work) {
    return work.m_frameAnalyzer != nullptr && work.m_frameAnalyzer->size() == work.m_ssftSize;
}

} // namespace

int AnalyzeRunFrame(CWorkMemory& work, int frame, double q) {
    long long start = work.runFrameStart(frame);
    if (start < 0 || !hasAnalyzer(work)) {
        return 1;
    }
    int half = work.m_ssftSize / 2;
    // Row offsets are computed in long long: frame 200000 with 16384 bins per row is past the int
    // range.
    long long row = static_cast<long long>(frame) * half;
    double* winRow = work.m_winPowerMap + row;
    double* wideRow = work.m_widePowerMap + row;
    work.m_frameAnalyzer->Analyze(work.m_span + start, q, winRow, wideRow);
    // Analyze leaves the DC power in the windowed row and 0 or -1 in the wideband one; the run's
    // maps hold 0 in bin 0 of both.
    winRow[0] = 0.0;
    wideRow[0] = 0.0;
    return 0;
}

int AnalyzeAllFrames(CWorkMemory& work, double q) {
    return AnalyzeAllFramesWith(work, q, AnalyzeRunFrame);
}

int AnalyzeAllFramesWith(CWorkMemory& work, double q, RunFrameFunction analyzeFrame) {
    if (work.m_repeatTimes < 1 || work.m_span == nullptr) {
        return 1;
    }
    for (int i = 0; i < work.m_repeatTimes; ++i) {
        // The loop stops at the first failing frame, and the rows already written stay as they
        // are.
        if (analyzeFrame(work, i, q) != 0) {
            return 1;
        }
    }
    return 0;
}

int analyzeSlice(CWorkMemory& work, int start, double q) {
    if (!work.holdsFrameAt(start) || !hasAnalyzer(work)) {
        return 1;
    }
    int half = work.m_ssftSize / 2;
    // The wideband spectrum goes through m_wide and is then copied into row 0. The level scale is
    // taken over this one slice, so its peak and floor are the slice's own.
    work.m_frameAnalyzer->Analyze(work.m_span + start, q, work.m_winPowerMap, work.m_wide);
    work.m_wide[0] = 0.0;
    std::copy(work.m_wide, work.m_wide + half, work.m_widePowerMap);
    LevelPairScale scale(work.m_winPowerMap, work.m_widePowerMap, half);
    scale.Convert(work.m_winPowerMap, work.m_widePowerMap, work.m_winSliceDb, work.m_wideSliceDb,
                  half);
    return 0;
}
