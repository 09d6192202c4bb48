// The pieces of one shadowing exercise around the comparison: how long the learner records,
// the model's frames of the play range, the name of the saved recording and the analysis of
// the learner's recording as the model's was analysed. wx-free; reentrant.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/shadowing/ShadowTrack.h"

// The learner records the play range's duration x 1.5 + 1 s: room to start late and speak
// slower. playLength in samples; 0 when there is nothing to record.
int RecordingSamplesFor(int playLength, int sampleRate);

// The run frames lying wholly inside the play range start ... start + length - 1 (samples
// from the start of the analysed span; frame f covers f * interval ... + frameLength - 1).
// The whole track when the range holds fewer than two frames or covers every frame.
ShadowTrack SliceShadowTrack(const ShadowTrack& track, int start, int length, int interval,
                             int frameLength);
// The run frame that entry 0 of that slice is, of a track of `frames` frames.
int SliceFirstFrame(int frames, int start, int length, int interval, int frameLength);

// "<name>.shadow.<stamp>.wav", the recording saved beside the phrase; "" for a name the save
// refuses (IsSafePhraseName).
std::string ShadowWavName(const std::string& name, const std::string& stamp);

struct LearnerAnalysis {
    bool ok = false;
    ShadowTrack track;
    double frameSeconds = 0.0; // the frame interval I / SampleFreq
    int interval = 0;          // the frame grid: I and N in samples
    int frameLength = 0;
    std::string error; // UTF-8, when !ok
};

// Reads the WAV file at path (at most maxSamples samples) with the load defaults for its rate,
// as the model was loaded, and computes the comparison's tracks on the same frame grid. The
// spectrogram analysis is not needed: the tracks come from the samples.
LearnerAnalysis AnalyseRecordingFile(const std::string& path, int maxSamples);

// "お手本と自分を続けて再生": the model's range, kModelTakeGapMs of silence, then the take, all at
// sampleRate.
const int kModelTakeGapMs = 500;
std::vector<int16_t> ModelThenTake(const int16_t* model, int modelLength,
                                   const std::vector<int16_t>& take, int sampleRate);
