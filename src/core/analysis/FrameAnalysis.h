// The analysis the program runs, on the buffers of a sized CWorkMemory (the frame
// tables and scratch in m_frameAnalyzer). Not reentrant per work memory: the run's worker
// and the GUI thread must not call these at the same time on the same object.
// Status: 0 done; 1 nothing done (work memory not sized, or the frame is not inside m_span).
#pragma once

class CWorkMemory;

// One frame of a run: frame i covers m_span[i*I ... i*I + N - 1]. Writes row i of
// m_winPowerMap and m_widePowerMap (bin 0 of both set to 0) directly; m_wide is not used.
// q: the recording's noise parameter.
int AnalyzeRunFrame(CWorkMemory& work, int frame, double q);

// Every frame of a run in order, without thread or progress: what the run's worker does.
int AnalyzeAllFrames(CWorkMemory& work, double q);
// The same loop over another per-frame function (the plain formulation's, for comparison).
using RunFrameFunction = int (*)(CWorkMemory& work, int frame, double q);
int AnalyzeAllFramesWith(CWorkMemory& work, double q, RunFrameFunction analyzeFrame);

// The slice at frame start p within m_span: row 0 of both power maps (the windowed bin 0
// kept, the wideband bin 0 set to 0) and their levels in m_winSliceDb and m_wideSliceDb
// (first N/2 entries; m_wideSliceDb is the slice view).
int analyzeSlice(CWorkMemory& work, int start, double q);
