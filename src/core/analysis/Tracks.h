// The four tracks of a completed run, one value per frame, from the level maps
// m_winDbMap (W) and m_wideDbMap (B): pitch in Hz (0 = none), level at the pitch (0 ... 0.98),
// power and harmonic energy ((level + 160) / 160). Pure arithmetic; the canvas hand-over is
// the caller's.
#pragma once

class CWorkMemory;

// Band edges in bins for the sample rate and frame length, truncated as the tracks use them.
struct TrackBands {
    double binHz = 0.0; // sampleFreq / N
    int pitchLow = 0;   // (int)(100 / b)
    int pitchHigh = 0;  // min((int)(500 / b), h): the pitch is searched below it
    int peakHigh = 0;   // min((int)(8000 / b), h)
    int fricative = 0;  // (int)(6000 / b)
};
// All zero when the sample rate is not positive.
TrackBands ComputeTrackBands(int sampleFreq, int n);

// Fills m_pitchTrack, m_pitchLevelTrack, m_powerTrack and m_harmonicTrack.
// 0 done; 1 nothing to do (no frames, no buffers or a sample rate that is not positive).
int computeTracks(CWorkMemory& work, int sampleFreq);
