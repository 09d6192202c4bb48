// Pitch, level, power and harmonic tracks.
#include "core/analysis/Tracks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/VectorClones.h"
#include "core/analysis/VectorMath.h"

namespace {

// Multiplying a dB level by this gives nepers, so exp of the product is the amplitude.
const double kNepersPerDb = 0.11512925464970229; // ln 10 / 20

// 10^(level / 20), as exp(level * ln 10 / 20): the same value to rounding.
inline double amplitudeOfLevel(double level) {
    return std::exp(level * kNepersPerDb);
}

// amplitudeOfLevel of row[1 ... bins-1] into amplitude[1 ...], in a loop the compiler
// vectorises; a row with levels below about -6000 dB, where the fast exponential does not
// reach, is taken through std::exp.
SORVANTA_VECTOR_CLONES void rowAmplitudes(const double* row, int bins, double* amplitude) {
    // The whole row is checked first, so one row takes a single path. kExpLowest (-708)
    // corresponds to about -6149 dB.
    bool outside = std::any_of(
        row + 1, row + bins, [](double level) { return level * kNepersPerDb < vmath::kExpLowest; });
    if (outside) {
        for (int k = 1; k < bins; ++k) {
            amplitude[k] = amplitudeOfLevel(row[k]);
        }
        return;
    }
    for (int k = 1; k < bins; ++k) {
        amplitude[k] = vmath::ExpInRange(row[k] * kNepersPerDb);
    }
}

// Marks "no value". It also maps to 0 under the (level + 160) / 160 rescale.
const double kNone = -160.0;
// Only frames whose power is above -30 dB relative to the loudest frame get a pitch search.
const double kPowerGate = -30.0;
// A candidate an octave lower, and the second harmonic, must lie within 40 dB of the pitch level.
const double kOctaveMargin = 40.0;
const double kHarmonicGate = 20.0;
const double kFricativeGate = -40.0;
// If the strongest wideband peak lies above this frequency, the frame has no pitch.
const double kPeakLimitHz = 2000.0;

struct Peak {
    int bin;
    double level;
};

// Maximum of row[from ... to-1]; the lowest bin wins ties; an empty range gives bin 0, -160.
Peak maximumOver(const double* row, int from, int to) {
    if (from >= to) {
        return {0, kNone};
    }
    Peak best{from, row[from]};
    for (int k = from + 1; k < to; ++k) {
        // The strict comparison keeps the earlier bin, so the lowest bin wins a tie.
        if (row[k] > best.level) {
            best = {k, row[k]};
        }
    }
    return best;
}

// Largest of row[center-1 ... center+1] within 0 ... bins-1; false when none lies inside.
bool neighbourhoodMax(const double* row, int center, int bins, double* value) {
    bool found = false;
    for (int k = center - 1; k <= center + 1; ++k) {
        // The neighbourhood is clipped at the row's edges: centre 0 looks only at bins 0 and 1,
        // and a centre of bins + 1 or more finds nothing.
        if (k >= 0 && k < bins && (!found || row[k] > *value)) {
            *value = row[k];
            found = true;
        }
    }
    return found;
}

void framePowers(const CWorkMemory& work, int bins) {
    int frames = work.m_repeatTimes;
    double* power = work.m_powerTrack;
    std::vector<double> amplitude(bins);
    for (int i = 0; i < frames; ++i) {
        // The row offset is computed in long long, so frames times bins can exceed int.
        rowAmplitudes(work.m_winDbMap + static_cast<long long>(i) * bins, bins, amplitude.data());
        double sum = 0.0; // in bin order, as the levels are defined
        for (int k = 1; k < bins; ++k) {
            sum += amplitude[k];
        }
        power[i] = sum;
    }
    // The peak is taken over all frames, so powers become levels relative to the loudest frame:
    // half the peak gives -6.02 dB. With no positive peak every frame gets -160.
    double peak = *std::max_element(power, power + frames);
    for (int i = 0; i < frames; ++i) {
        if (peak > 0.0) {
            double ratio = power[i] / peak;
            power[i] = ratio > 0.0 ? 20.0 * std::log10(ratio) : kNone;
        } else {
            power[i] = kNone;
        }
    }
}

double harmonicSum(const double* win, const double* wide, int p, int bins) {
    double sum = 0.0;
    // A harmonic counts only when its wideband neighbourhood comes within 20 dB of the wideband
    // level at the pitch bin.
    double gate = wide[p] - kHarmonicGate;
    // Steps through p, 2p, 3p and so on; the caller passes only a nonzero p.
    for (int m = p; m < bins; m += p) {
        double wideMax = 0.0;
        double winMax = 0.0;
        neighbourhoodMax(wide, m, bins, &wideMax);
        neighbourhoodMax(win, m, bins, &winMax);
        if (wideMax > gate) {
            sum += amplitudeOfLevel(winMax);
        }
    }
    return sum;
}

// Pitch, level and harmonic of one frame above the power gate.
void framePitch(CWorkMemory& work, const TrackBands& bands, int i, int bins) {
    const double* win = work.m_winDbMap + static_cast<long long>(i) * bins;
    const double* wide = work.m_wideDbMap + static_cast<long long>(i) * bins;
    // The pitch is searched only in pitchLow ... pitchHigh (100–500 Hz), while the strongest peak
    // is searched up to 8000 Hz.
    Peak pitch = maximumOver(wide, bands.pitchLow, bands.pitchHigh);
    Peak strongest = maximumOver(wide, bands.pitchLow, bands.peakHigh);
    // The comparison is made in bins: at 10.77 Hz a bin, 2000 Hz is about bin 185.7.
    if (strongest.bin > kPeakLimitHz / bands.binHz) {
        pitch = {0, kNone};
    }
    // Halving never moves bin 0, so the loop also ends there.
    for (int j = pitch.bin / 2;
         j >= bands.pitchLow && j < pitch.bin && wide[j] > pitch.level - kOctaveMargin; j /= 2) {
        // Each step moves down one octave while the level stays above the current pitch level
        // minus 40 dB: from bin 40 it tries 20, then 10, and stops below pitchLow.
        pitch = {j, wide[j]};
    }
    double second = 0.0;
    bool hasSecond = neighbourhoodMax(wide, 2 * pitch.bin, bins, &second);
    // A frame with no second harmonic within the margin keeps the defaults of no pitch.
    if (!hasSecond || !(second > pitch.level - kOctaveMargin)) {
        return;
    }
    work.m_pitchTrack[i] = pitch.bin * bands.binHz;
    work.m_pitchLevelTrack[i] = win[pitch.bin];
    // A zero pitch bin would make harmonicSum's loop never advance, so it is skipped.
    if (pitch.bin != 0 && pitch.bin < bins) {
        work.m_harmonicTrack[i] = harmonicSum(win, wide, pitch.bin, bins);
    }
    // Any wideband level of -40 dB or more from 6000 Hz upward sets the frame back to no pitch.
    if (bands.fricative < bins &&
        std::any_of(wide + std::max(0, bands.fricative), wide + bins,
                    [](double level) { return level >= kFricativeGate; })) {
        work.m_pitchTrack[i] = 0.0;
        work.m_pitchLevelTrack[i] = kNone;
        work.m_harmonicTrack[i] = kNone;
    }
}

void rescaleHarmonics(double* harmonic, int frames) {
    // Frames never filled still hold -160; their ratio is negative, so they and zero sums map to
    // 0. Half the peak gives (-6.02 + 160) / 160 ≈ 0.962.
    double peak = *std::max_element(harmonic, harmonic + frames);
    for (int i = 0; i < frames; ++i) {
        double level = kNone;
        if (peak > 0.0 && harmonic[i] / peak > 0.0) {
            level = 20.0 * std::log10(harmonic[i] / peak);
        }
        harmonic[i] = (level + 160.0) / 160.0;
    }
}

// Levels onto 0 ... 0.98 between the lowest and the highest; all 0 when they are equal.
void rescaleLevels(double* level, int frames) {
    auto range = std::minmax_element(level, level + frames);
    double low = *range.first;
    double high = *range.second;
    // When even the lowest level is at or above 0, the levels are left as they are.
    if (low >= 0.0) {
        return;
    }
    for (int i = 0; i < frames; ++i) {
        // With low -160 and high -20, a level of -90 maps to 70 / 140 × 0.98 = 0.49.
        level[i] = high > low ? (level[i] - low) / (high - low) * 0.98 : 0.0;
    }
}

} // namespace

TrackBands ComputeTrackBands(int sampleFreq, int n) {
    TrackBands bands;
    if (sampleFreq <= 0 || n < 2) {
        return bands;
    }
    int bins = n / 2;
    // At 44,100 Hz with N = 4096: binHz is 10.77, pitchLow 9, pitchHigh 46, peakHigh 743 and
    // fricative 557.
    bands.binHz = static_cast<double>(sampleFreq) / n;
    bands.pitchLow = static_cast<int>(100.0 / bands.binHz);
    bands.pitchHigh = std::min(static_cast<int>(500.0 / bands.binHz), bins);
    bands.peakHigh = std::min(static_cast<int>(8000.0 / bands.binHz), bins);
    bands.fricative = static_cast<int>(6000.0 / bands.binHz);
    return bands;
}

int computeTracks(CWorkMemory& work, int sampleFreq) {
    int frames = work.m_repeatTimes;
    // The maps hold half of N bins per frame, the same count as the rows read below.
    int bins = work.m_ssftSize / 2;
    if (frames < 1 || bins < 1 || sampleFreq <= 0 || work.m_pitchTrack == nullptr ||
        work.m_winDbMap == nullptr) {
        return 1;
    }
    TrackBands bands = ComputeTrackBands(sampleFreq, work.m_ssftSize);
    // Defaults for frames that fail a gate: no pitch, and -160 for level and harmonic.
    std::fill(work.m_pitchTrack, work.m_pitchTrack + frames, 0.0);
    std::fill(work.m_pitchLevelTrack, work.m_pitchLevelTrack + frames, kNone);
    std::fill(work.m_harmonicTrack, work.m_harmonicTrack + frames, kNone);
    framePowers(work, bins);
    for (int i = 0; i < frames; ++i) {
        // The gate is applied to the relative dB power, before the rescale below turns it into 0
        // ... 1.
        if (work.m_powerTrack[i] > kPowerGate) {
            framePitch(work, bands, i, bins);
        }
    }
    for (int i = 0; i < frames; ++i) {
        // -160 dB maps to 0 and 0 dB (the loudest frame) maps to 1.
        work.m_powerTrack[i] = (work.m_powerTrack[i] + 160.0) / 160.0;
    }
    rescaleHarmonics(work.m_harmonicTrack, frames);
    rescaleLevels(work.m_pitchLevelTrack, frames);
    return 0;
}
