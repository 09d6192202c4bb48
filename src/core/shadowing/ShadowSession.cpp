/*
 * Sizes the learner's recording, cuts the model's track down to the frames of the play range,
 * names the saved take, analyses a recorded WAV and joins model and take for playback.
 * SliceShadowTrack and SliceFirstFrame both go through sliceFrames, so the entry 0 of a slice and
 * the frame reported for it agree. AnalyseRecordingFile loads the file into a CWavPara and a
 * CWorkMemory and builds the track with ShadowTrackOf. It also returns the frame grid (interval,
 * frame length), so the learner's frames can be set against the model's.
 */
#include "core/shadowing/ShadowSession.h"

#include <algorithm>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/RecordingLoader.h"
#include "core/phrase/PhraseName.h"
#include "core/wave/CWavPara.h"

int RecordingSamplesFor(int playLength, int sampleRate) {
    if (playLength <= 0 || sampleRate <= 0)
        return 0;
    // The sum is taken in long long so it cannot overflow int, and it is capped at 2^30. Example:
    // at 44100 Hz with playLength 88200, the result is 88200 + 44100 + 44100 = 176400 samples,
    // which is 4 s.
    return int(std::min<long long>(playLength + playLength / 2LL + sampleRate, 1LL << 30));
}

namespace {

// An inclusive frame range. When whole is set, the caller keeps the unsliced track.
struct FrameSpan {
    int first;
    int last;
    bool whole; // the whole track is kept
};

// first is the first frame that starts at or after start (ceiling division). last is the last
// frame that ends by start + length - 1, clamped to frames - 1. Example: interval 100, frameLength
// 256, start 150, length 1000 gives first (150+99)/100 = 2 and last (1150-256)/100 = 8. Bad
// parameters, a span of fewer than two frames, or a span of every frame all fall back to the whole
// track.
FrameSpan sliceFrames(int frames, int start, int length, int interval, int frameLength) {
    if (interval <= 0 || frameLength <= 0 || length <= 0 || start < 0)
        return {0, frames - 1, true};
    const int first = (start + interval - 1) / interval;
    const int last = std::min(frames - 1, (start + length - frameLength) / interval);
    if (last - first + 1 < 2 || (first == 0 && last == frames - 1))
        return {0, frames - 1, true};
    return {first, last, false};
}

} // namespace

ShadowTrack SliceShadowTrack(const ShadowTrack& track, int start, int length, int interval,
                             int frameLength) {
    const int frames = track.frames();
    // A track whose vectors disagree is returned as it is, before any index into them is formed.
    if (!track.usable())
        return track;
    const FrameSpan span = sliceFrames(frames, start, length, interval, frameLength);
    if (span.whole)
        return track;
    ShadowTrack slice;
    // The same frame range is copied from all three tracks. spectra holds kShadowSpectrumBins
    // values per frame, so its bounds scale by that count.
    slice.pitchHz.assign(track.pitchHz.begin() + span.first, track.pitchHz.begin() + span.last + 1);
    slice.levelDb.assign(track.levelDb.begin() + span.first, track.levelDb.begin() + span.last + 1);
    slice.spectra.assign(track.spectra.begin() + size_t(span.first) * kShadowSpectrumBins,
                         track.spectra.begin() + size_t(span.last + 1) * kShadowSpectrumBins);
    return slice;
}

// In the whole case this is 0, which matches entry 0 of the unsliced track.
int SliceFirstFrame(int frames, int start, int length, int interval, int frameLength) {
    return sliceFrames(frames, start, length, interval, frameLength).first;
}

std::string ShadowWavName(const std::string& name, const std::string& stamp) {
    // A refused name yields "", so no file name is built from it.
    if (!IsSafePhraseName(name))
        return "";
    return name + ".shadow." + stamp + ".wav";
}

LearnerAnalysis AnalyseRecordingFile(const std::string& path, int maxSamples) {
    LearnerAnalysis result;
    // The buffer holds at least one sample even for a zero or negative maxSamples.
    CWavPara wave(std::max(maxSamples, 1));
    CWorkMemory work;
    const RecordingLoad load = LoadRecordingFile(path.c_str(), wave, work);
    if (!load.ok()) {
        // The loader's first message becomes the error. "load failed" is used only when the loader
        // gave no message.
        result.error = load.messages.empty() ? "load failed" : load.messages.front();
        return result;
    }
    result.track = ShadowTrackOf(work, wave.m_sampleFreq);
    // Seconds per frame step. Example: interval 441 at 44100 Hz gives 0.01 s.
    result.frameSeconds = double(work.m_interval) / wave.m_sampleFreq;
    result.interval = work.m_interval;
    result.frameLength = work.m_ssftSize;
    result.ok = result.track.usable();
    if (!result.ok)
        result.error = "no frames";
    return result;
}

std::vector<int16_t> ModelThenTake(const int16_t* model, int modelLength,
                                   const std::vector<int16_t>& take, int sampleRate) {
    // The silence in samples, computed in 64 bits. At 44100 Hz, 500 ms gives 22050 zero samples.
    const size_t gap = size_t(int64_t(sampleRate) * kModelTakeGapMs / 1000);
    // A negative modelLength is treated as an empty model.
    std::vector<int16_t> joined(model, model + std::max(modelLength, 0));
    joined.resize(joined.size() + gap, 0);
    joined.insert(joined.end(), take.begin(), take.end());
    return joined;
}
