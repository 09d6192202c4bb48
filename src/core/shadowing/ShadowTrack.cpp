// Taking the comparison's tracks out of a finished run.
#include "core/shadowing/ShadowTrack.h"

#include "core/analysis/CWorkMemory.h"
#include "core/shadowing/ShadowPitch.h"

ShadowTrack ShadowTrackOf(const CWorkMemory& work, int sampleFreq) {
    ShadowTrack track;
    int frames = work.m_repeatTimes;
    if (frames < 1 || work.m_span == nullptr || work.m_powerTrack == nullptr) {
        return track;
    }
    track.power.assign(work.m_powerTrack, work.m_powerTrack + frames);
    PitchFrames grid{frames, work.m_interval, work.m_ssftSize};
    track.pitchHz = EstimateShadowPitch(work.m_span, work.m_excutionSize, sampleFreq, grid);
    if (track.pitchHz.size() != track.power.size()) {
        track.pitchHz.assign(track.power.size(), 0.0);
    }
    return track;
}
