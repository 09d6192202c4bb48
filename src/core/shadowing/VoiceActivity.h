// Where a recording's voice is: the voice threshold from its levels, whether it holds any
// voice at all, and the span left when the silence at both ends is trimmed. Levels are in dB
// relative to the recording's own loudest frame (ShortWindowLevels). Pure functions.
#pragma once

#include <vector>

// A frame counts as sound when it is within kVoiceRangeDb of the recording's loudest frame and
// at least kBackgroundMarginDb above its background, the level that kBackgroundShare of its
// frames do not exceed.
const double kVoiceRangeDb = 30.0;
const double kBackgroundMarginDb = 10.0;
const double kBackgroundShare = 0.1;
// A recording holds a voice when at least this much of it is sound with a pitch.
const double kMinVoiceSeconds = 0.1;

// The voice threshold in dB: max(-kVoiceRangeDb, background + kBackgroundMarginDb), the
// background being the kBackgroundShare quantile (nearest rank) of levelDb. Above 0 dB when
// the recording is nowhere kBackgroundMarginDb louder than its background (steady noise);
// 0 dB for an empty track.
double VoiceThresholdDb(const std::vector<double>& levelDb);

struct VoiceSpan {
    bool present = false; // at least minVoicedFrames voiced frames
    int first = 0;        // first frame of the trimmed span (0 when !present)
    int last = -1;        // last frame of the trimmed span (-1 when !present)
    int firstVoiced = 0;  // the first and the last voiced frame
    int lastVoiced = -1;
    int voicedFrames = 0;     // frames at or above the threshold that have a pitch
    double thresholdDb = 0.0; // the threshold the span was found with
    int length() const { return last - first + 1; }
};

// Voiced frames: pitchHz > 0 and levelDb >= thresholdDb. The span runs from the first to the
// last voiced frame, widened on each side over the adjacent frames at or above the threshold
// (the unvoiced onset of "p", the "s" at the end), so that a click or a breath separated from
// the voice by silence stays outside. pitchHz and levelDb have one value per frame, the same
// count; with different counts nothing is present.
VoiceSpan FindVoiceAt(const std::vector<double>& pitchHz, const std::vector<double>& levelDb,
                      double thresholdDb, int minVoicedFrames);
// FindVoiceAt with the recording's own VoiceThresholdDb.
VoiceSpan FindVoice(const std::vector<double>& pitchHz, const std::vector<double>& levelDb,
                    int minVoicedFrames);

// Frames needed for kMinVoiceSeconds at the given frame interval in seconds; at least 1.
int MinVoicedFramesFor(double frameSeconds);
