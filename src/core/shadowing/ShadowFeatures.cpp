// Speaker-independent power and pitch contours.
#include "core/shadowing/ShadowFeatures.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// NaN marks a frame without a pitch, and HasPitch tests for it. A NaN makes every < or >
// comparison false, so it can never pass a threshold test by accident.
const double kNoPitch = std::numeric_limits<double>::quiet_NaN();

// A frame counts as voiced only when the tracker found a period (a pitch above 0) and its level
// reaches the threshold, so a pitch found in a quiet frame is dropped.
bool isVoiced(double pitchHz, double levelDb, double thresholdDb) {
    return pitchHz > 0.0 && levelDb >= thresholdDb;
}

// A frame with a pitch but none on either side (a click, an "s" read as a high voice), or
// more than kStraySemitones from the median of the pitches within kStrayRadiusFrames either
// way (an octave error inside a voiced stretch), loses its pitch.
const int kStrayRadiusFrames = 4;
const double kStraySemitones = 5.0;

// The function reads the input contour and writes into a copy. A frame dropped here still counts
// as a neighbour, and in the median, for the frames after it, so the result does not depend on the
// order of the scan.
std::vector<double> withoutStrayPitches(const std::vector<double>& semitones) {
    const int frames = static_cast<int>(semitones.size());
    std::vector<double> kept(semitones);
    for (int i = 0; i < frames; ++i) {
        if (!HasPitch(semitones[i])) {
            continue;
        }
        bool before = i > 0 && HasPitch(semitones[i - 1]);
        bool after = i + 1 < frames && HasPitch(semitones[i + 1]);
        // The window includes frame i itself and spans up to 9 frames, fewer at the ends. Example
        // with pitches 0, 0.5, 12, 0.3, 0.2: the median is 0.3, so the frame at 12 lies 11.7 away
        // and is dropped, while the others lie within 5.
        std::vector<double> near;
        for (int k = std::max(0, i - kStrayRadiusFrames);
             k <= std::min(frames - 1, i + kStrayRadiusFrames); ++k) {
            if (HasPitch(semitones[k])) {
                near.push_back(semitones[k]);
            }
        }
        if ((!before && !after) || std::fabs(semitones[i] - MedianOf(near)) > kStraySemitones) {
            kept[i] = kNoPitch;
        }
    }
    return kept;
}

} // namespace

// The values are taken by copy because nth_element reorders them.
double MedianOf(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    size_t middle = values.size() / 2;
    // After nth_element, every value before middle is no greater than values[middle], so the
    // largest of that lower half is the lower middle value. For {4,1,3,2}, middle is 2, upper is
    // 3, lower is 2, and the result is 2.5.
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    double upper = values[middle];
    if (values.size() % 2 == 1) {
        return upper;
    }
    double lower = *std::max_element(values.begin(), values.begin() + middle);
    return 0.5 * (lower + upper);
}

bool HasPitch(double semitones) {
    return !std::isnan(semitones);
}

double MedianVoicedPitch(const std::vector<double>& pitchHz, const std::vector<double>& levelDb,
                         double thresholdDb, int first, int last) {
    std::vector<double> voiced;
    // first is raised to 0 and the loop stops at the end of pitchHz. levelDb is indexed in step
    // with pitchHz, so it must be at least as long over the range.
    for (int i = std::max(0, first); i <= last && i < static_cast<int>(pitchHz.size()); ++i) {
        if (isVoiced(pitchHz[i], levelDb[i], thresholdDb)) {
            voiced.push_back(pitchHz[i]);
        }
    }
    return voiced.empty() ? 0.0 : MedianOf(voiced);
}

std::vector<double> SemitonesAround(const std::vector<double>& pitchHz,
                                    const std::vector<double>& levelDb, double thresholdDb,
                                    double medianHz) {
    // Only frames present in both vectors are converted; the extra tail of the longer one is
    // ignored.
    size_t frames = std::min(pitchHz.size(), levelDb.size());
    std::vector<double> raw(frames, kNoPitch);
    // The negated test also sends a NaN median to the all-NaN result.
    if (!(medianHz > 0.0)) {
        return raw;
    }
    for (size_t i = 0; i < frames; ++i) {
        if (isVoiced(pitchHz[i], levelDb[i], thresholdDb)) {
            // For example, 220 Hz around a median of 110 Hz gives 12, 110 Hz gives 0, and 55 Hz
            // gives -12.
            raw[i] = 12.0 * std::log2(pitchHz[i] / medianHz);
        }
    }
    // Strays go before smoothing, so an octave error cannot pull its neighbours' medians towards
    // it.
    raw = withoutStrayPitches(raw);
    std::vector<double> smooth(raw);
    for (size_t i = 0; i < frames; ++i) {
        if (!HasPitch(raw[i])) {
            continue;
        }
        // The median is taken over the frame and its voiced immediate neighbours; with only two
        // values it is their mean. It reads raw, not smooth, so each frame sees its neighbours
        // unsmoothed.
        std::vector<double> near{raw[i]};
        if (i > 0 && HasPitch(raw[i - 1])) {
            near.push_back(raw[i - 1]);
        }
        if (i + 1 < frames && HasPitch(raw[i + 1])) {
            near.push_back(raw[i + 1]);
        }
        smooth[i] = MedianOf(near);
    }
    return smooth;
}

double LoudestDb(const std::vector<double>& levelDb, int first, int last) {
    first = std::max(0, first);
    // For an empty vector, last becomes -1, so first > last and the function returns 0.
    last = std::min(last, static_cast<int>(levelDb.size()) - 1);
    if (first > last) {
        return 0.0;
    }
    return *std::max_element(levelDb.begin() + first, levelDb.begin() + last + 1);
}

std::vector<double> PowerRelativeTo(const std::vector<double>& levelDb, double referenceDb,
                                    double floorDb) {
    std::vector<double> relative(levelDb.size());
    for (size_t i = 0; i < levelDb.size(); ++i) {
        // With a reference of -2 and a floor of -40, a level of -5 gives -3, and a level of -60
        // gives -58, raised to -40.
        relative[i] = std::max(levelDb[i] - referenceDb, floorDb);
    }
    return relative;
}

std::vector<double> SliceOf(const std::vector<double>& values, int first, int last) {
    first = std::max(0, first);
    // The range is clamped as in LoudestDb, and the copy includes both ends.
    last = std::min(last, static_cast<int>(values.size()) - 1);
    if (first > last) {
        return {};
    }
    return std::vector<double>(values.begin() + first, values.begin() + last + 1);
}
