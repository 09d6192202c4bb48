// CWorkMemory: every analysis buffer and result array with their sizes, sized in one call.
// Maps are frame-major: element [f * h + k] for frame f < d and bin k < h = N/2.
// No lock of its own: a run's worker and the GUI thread must not use it at the same time.
#pragma once

#include <initializer_list>

class FrameAnalyzer;

class CWorkMemory {
public:
    static const int kNormalMode = 0;

    // levelsInPowerMaps: m_winDbMap and m_wideDbMap share the memory of m_winPowerMap and
    // m_widePowerMap (finishMaps makes the levels in place), which halves the maps' memory.
    // Only for batch use (sorvanta-analyze), where no power map is read after its levels are
    // made: a window's live slice rewrites row 0 of the power maps under the spectrogram.
    explicit CWorkMemory(bool levelsInPowerMaps = false);
    virtual ~CWorkMemory();
    CWorkMemory(const CWorkMemory&) = delete;
    CWorkMemory& operator=(const CWorkMemory&) = delete;

    // Sizes every buffer for frames of n samples, interval I and d frames against `total`
    // loaded samples. 2: total < n + I (d - 1), or the sizes make no frame (n not a power of
    // two in 4 ... 32768, I < 1, d < 1); nothing changed. 1: an allocation failed; everything
    // released, sizes 0. 0: sized (contents undefined). Buffers that already hold enough are
    // kept, so that reloading a recording of the same length touches no new memory; a
    // recording uses only the first entries of a larger buffer.
    int setSizes(int n, int total, int senseMode, int interval, int repeatTimes);
    // Frees every buffer and nulls its pointer; the sizes stay.
    void release();

    // True when m_span holds the N samples of a frame starting at `start`.
    bool holdsFrameAt(long long start) const;
    // Start of run frame `frame` within m_span (frame * I), or -1 when there is no such frame.
    long long runFrameStart(int frame) const;

    double* m_harmonicTrack = nullptr;   // d: harmonic energy, 0 ... 1
    double* m_powerTrack = nullptr;      // d: frame power, 0 ... 1
    double* m_pitchLevelTrack = nullptr; // d: level at the pitch bin, 0 ... 0.98
    double* m_pitchTrack = nullptr;      // d: pitch in Hz, 0 = none
    double* m_span = nullptr;            // e: the analysed samples
    double* m_re = nullptr;              // N: the current frame's transform
    double* m_im = nullptr;              // N
    double* m_power = nullptr;           // N
    double* m_phase = nullptr;           // N
    double* m_wide = nullptr;            // N: wideband spectrum; the first h entries count
    double* m_winPowerMap = nullptr;     // d*h: windowed power spectra; row 0 is the slice's
    double* m_winSliceDb = nullptr;      // N: the slice's windowed levels (first h)
    double* m_widePowerMap = nullptr;    // d*h: wideband power spectra; row 0 is the slice's
    double* m_wideSliceDb = nullptr;     // N: the slice's wideband levels (first h)
    double* m_winDbMap = nullptr;        // d*h: level map of the windowed spectra
    double* m_wideDbMap = nullptr;       // d*h: aligned level map of the wideband spectra
    int m_ssftSize = 0;                  // N
    int m_totalLength = 0;
    int m_excutionSize = 0; // e = N + I (d - 1)
    int m_shortSize = 0;    // 4: the short transform
    int m_bandHigh = 0;     // 1
    int m_bandLow = 0;      // 0
    int m_interval = 0;     // I
    int m_repeatTimes = 0;  // d
    int m_senseMode = kNormalMode;

    // Tables and scratch of the program's per-frame path, built by setSizes for N.
    FrameAnalyzer* m_frameAnalyzer = nullptr;
    const bool m_levelsInPowerMaps;

private:
    void zeroSizes();
    static bool fit(std::initializer_list<double**> group, long long& capacity, long long count);
    bool fitMaps(long long count);

    // Doubles each buffer of a group holds as allocated (0: none).
    long long m_trackCapacity = 0; // the four tracks
    long long m_spanCapacity = 0;
    long long m_frameCapacity = 0; // the N-length buffers
    long long m_mapCapacity = 0;   // the four maps
};
