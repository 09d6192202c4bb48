// The level maps and tracks of a completed run.
#include "core/analysis/RunResult.h"

#include "core/analysis/LevelMaps.h"
#include "core/analysis/Tracks.h"

int FinishRun(CWorkMemory& work, int sampleFreq) {
    finishMaps(work);
    return computeTracks(work, sampleFreq);
}
