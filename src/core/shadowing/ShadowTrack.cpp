// The comparison's tracks from a recording's samples.
#include "core/shadowing/ShadowTrack.h"

#include "core/analysis/CWorkMemory.h"
#include "core/shadowing/ShadowLevel.h"

// Requires one pitch and one level per frame, kShadowSpectrumBins spectrum values per frame, and
// at least one frame.
bool ShadowTrack::usable() const {
    return !levelDb.empty() && pitchHz.size() == levelDb.size() &&
           spectra.size() == levelDb.size() * kShadowSpectrumBins;
}

ShadowTrack ShadowTrackOfSamples(const double* samples, long long length, int sampleFreq,
                                 const PitchFrames& frames) {
    ShadowTrack track;
    track.pitchHz = EstimateShadowPitch(samples, length, sampleFreq, frames);
    // An empty pitch track stops here, leaving all three tracks empty, so the result is not
    // usable.
    if (track.pitchHz.empty()) {
        return track;
    }
    track.levelDb = ShortWindowLevels(samples, length, sampleFreq, frames);
    track.spectra = FrameSpectra(samples, length, sampleFreq, frames);
    return track;
}

ShadowTrack ShadowTrackOf(const CWorkMemory& work, int sampleFreq) {
    // No frames or no span gives an empty track.
    if (work.m_repeatTimes < 1 || work.m_span == nullptr) {
        return {};
    }
    PitchFrames grid{work.m_repeatTimes, work.m_interval, work.m_ssftSize};
    return ShadowTrackOfSamples(work.m_span, work.m_excutionSize, sampleFreq, grid);
}
