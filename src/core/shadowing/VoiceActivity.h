// Where a recording's voice is: the voice threshold from its power track, whether it holds
// any voice at all, and the span left when the silence at both ends is trimmed.
// Power is in the units of m_powerTrack: (level + 160) / 160, level in dB relative to the
// recording's own loudest frame, so 1 is that frame and 0 is -160 dB. Pure functions.
#pragma once

#include <vector>

// A frame counts as sound when it is within kVoiceRangeDb of the recording's loudest frame and
// at least kBackgroundMarginDb above its background, the level that kBackgroundShare of its
// frames do not exceed.
const double kVoiceRangeDb = 30.0;
const double kBackgroundMarginDb = 15.0;
const double kBackgroundShare = 0.1;
// A recording holds a voice when at least this much of it is sound with a pitch.
const double kMinVoiceSeconds = 0.1;

// 160 (power - 1): the frame's level in dB relative to the recording's loudest frame.
double powerToDb(double power);
std::vector<double> PowerTrackToDb(const std::vector<double>& power);

// The voice threshold in dB: max(-kVoiceRangeDb, background + kBackgroundMarginDb), the
// background being the kBackgroundShare quantile (nearest rank) of levelDb. Above 0 dB when
// the recording is nowhere kBackgroundMarginDb louder than its background (steady noise);
// 0 dB for an empty track.
double VoiceThresholdDb(const std::vector<double>& levelDb);

struct VoiceSpan {
    bool present = false;     // at least minVoicedFrames voiced frames
    int first = 0;            // first frame of the trimmed span (0 when !present)
    int last = -1;            // last frame of the trimmed span (-1 when !present)
    int voicedFrames = 0;     // frames at or above the threshold that have a pitch
    double thresholdDb = 0.0; // VoiceThresholdDb of the track
    int length() const { return last - first + 1; }
};

// Voiced frames: pitchHz > 0 and levelDb >= the threshold. The span runs from the first to the
// last voiced frame, widened on each side over the adjacent frames at or above the threshold
// (the unvoiced onset of "p", the "s" at the end), so that a click or a breath separated from
// the voice by silence stays outside. pitchHz and levelDb have one value per frame, the same
// count; with different counts nothing is present.
VoiceSpan FindVoice(const std::vector<double>& pitchHz, const std::vector<double>& levelDb,
                    int minVoicedFrames);

// Frames needed for kMinVoiceSeconds at the given frame interval in seconds; at least 1.
int MinVoicedFramesFor(double frameSeconds);
