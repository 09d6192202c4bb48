// Per-frame features of one recording that do not depend on the speaker's voice range or the
// microphone's gain: power in dB relative to the recording's loudest voice frame, and pitch
// in semitones relative to its median voiced pitch. Pure functions.
#pragma once

#include <vector>

// The contours the alignment and the scores compare, one value per frame of a span.
struct ShadowContours {
    std::vector<double> powerDb;   // dB relative to the loudest voice frame, floored
    std::vector<double> semitones; // relative to the median voiced pitch; NaN: no pitch
};

// Frames without a pitch hold NaN in a semitone contour (a gap when drawn).
bool HasPitch(double semitones);

// The median of values; the mean of the middle two for an even count; 0 when empty.
double MedianOf(std::vector<double> values);

// The median pitch in Hz of frames first ... last with pitchHz > 0 and levelDb >= thresholdDb
// (the mean of the middle two for an even count); 0 when there are none.
double MedianVoicedPitch(const std::vector<double>& pitchHz, const std::vector<double>& levelDb,
                         double thresholdDb, int first, int last);

// 12 log2(pitchHz / medianHz) for every frame with pitchHz > 0 and levelDb >= thresholdDb,
// NaN for the others; a pitch with no pitch on either side, or more than 5 semitones from the
// median of those within 4 frames either way, dropped (clicks, fricatives, octave errors);
// then each voiced frame replaced by the median of itself and its voiced neighbours (three
// at most). All NaN when medianHz <= 0.
std::vector<double> SemitonesAround(const std::vector<double>& pitchHz,
                                    const std::vector<double>& levelDb, double thresholdDb,
                                    double medianHz);

// The largest of levelDb[first ... last]; 0 for an empty range.
double LoudestDb(const std::vector<double>& levelDb, int first, int last);

// levelDb - referenceDb, raised to floorDb where lower (floorDb <= 0).
std::vector<double> PowerRelativeTo(const std::vector<double>& levelDb, double referenceDb,
                                    double floorDb);

// values[first ... last] (a copy; empty when the range is empty).
std::vector<double> SliceOf(const std::vector<double>& values, int first, int last);
