// What loading a recording sets up once the file has been read: the parameter set that
// follows from the sample rate, the sizing of the work memory, the span and the first slice.
// Shared by the main window and sorvanta-analyze. Messages are UTF-8; the caller shows them.
#pragma once

#include <string>
#include <vector>

class CWavPara;
class CWorkMemory;

const int kFrameInterval = 512;
const float kLoadNoiseParameter = 0.0005f;

// N: 2048 below 22,050 Hz, else 4096.
int FrameLengthForRate(int sampleFreq);

struct DisplayRanges {
    int freqLow;
    int freqHigh;
    double dbMin;
    double dbMax;
};
// [0, 6000] Hz and [-130, 0] dB below 22,050 Hz, else [0, 8000] Hz and [-160, 0] dB.
DisplayRanges DefaultRangesForRate(int sampleFreq);

// Playback refuses recordings below kLowestPlayableRate; the analysis does not.
const int kLowestPlayableRate = 16000;
bool IsTooLowToPlay(int sampleFreq);
const char* const kTooLowToPlayMessage = "too low SamplFreq to play sound.";

// The line for a recording longer than the program holds (CWavPara::m_dataFrames past
// m_fileSamples): how much of it is opened, in hours and minutes of rate frames a second.
std::string CutRecordingMessage(int frames, int rate);

// Frames of a segment of `length` samples: (length - N - 1) / interval, at least 1 only
// when length >= N + interval + 1.
int FrameCountFor(int length, int n, int interval);

enum LoadStatus {
    kLoadDone = 0,
    kLoadNotRead = 1,       // the recording has no segment (read failed or not called)
    kLoadTooShort = 2,      // fewer than N + 513 samples: not analysed
    kLoadNoMemory = 3,      // setSizes failed
    kLoadBadParameters = 4, // setRanges refused (no usable sample rate)
};

// Fewer samples than one analysis frame and interval need (ApplyLoadDefaults's kLoadTooShort).
bool IsTooShortToAnalyse(const CWavPara& wave);

// On a recording that has been read successfully: position, file offset and noise parameter,
// setSizes, setRanges, m_positionMax, refreshSamples, the span copy and the slice at 0.
// Stops at the first failure; the work memory is untouched by kLoadNotRead and kLoadTooShort.
int ApplyLoadDefaults(CWavPara& wave, CWorkMemory& work);
// The same for the segment where it stands (a sentence of a long recording): everything but
// the file offset.
int ApplySegmentDefaults(CWavPara& wave, CWorkMemory& work);

// The lines to show for a LoadStatus other than kLoadDone.
const char* LoadStatusMessage(int status);
// The lines to show for a result of CWavPara::read other than 0.
std::vector<std::string> ReadFailureMessages(int readResult);
