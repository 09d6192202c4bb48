// The plain formulation of the wideband spectrogram, of a run's frame and of the level maps:
// the transform primitives composed step by step, tables rebuilt on every transform. The
// program runs the faster FrameAnalysis and finishMaps; tests and benchmarks hold it against
// this one.
// Not reentrant: widebandFrame works in static scratch (N <= 32768, short size <= 64).
#pragma once

class CWorkMemory;

// x[n] (in); re[n], im[n] (work, overwritten); wide[n] (out, first n/2 entries meaningful:
// -1.0 when the samples span less than 5.0). shortSize: points of the short transforms;
// bands bandLow ... bandHigh are accumulated (band 0 at half weight). Returns n/2, or 0
// when n or shortSize exceed the scratch (nothing done).
int widebandFrame(const double* x, int n, int shortSize, int bandLow, int bandHigh, double q,
                  double* re, double* im, double* wide);

// As AnalyzeRunFrame / AnalyzeAllFrames / analyzeSlice, composed from the primitives and
// leaving m_re, m_im, m_power, m_phase and m_wide as the plain steps do. Status 0 / 1.
int ReferenceRunFrame(CWorkMemory& work, int frame, double q);
int ReferenceAnalyzeAllFrames(CWorkMemory& work, double q);
int ReferenceAnalyzeSlice(CWorkMemory& work, int start, double q);

// As finishMaps: powerPairToDb over each whole map (normalising the power maps in place),
// then alignWideDb. Nothing happens when the work memory is not sized.
void ReferenceFinishMaps(CWorkMemory& work);
