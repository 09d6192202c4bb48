// What a completed run leaves for the display: the two level maps and the four tracks, made
// by the run's worker before its end event (and by sorvanta-analyze), so that the window only
// hands them to the canvas. Not reentrant per work memory, like the run itself.
#pragma once

class CWorkMemory;

// finishMaps, then computeTracks for the recording's sample rate.
// 0 done; 1 no tracks (work memory not sized or a sample rate that is not positive).
int FinishRun(CWorkMemory& work, int sampleFreq);
