// Turning a completed run's power maps into the two level maps.
#pragma once

class CWorkMemory;

// The levels of powerPairToDb over each whole map (one peak, one floor per map) into
// m_winDbMap and m_wideDbMap, then alignWideDb; computed by LevelPairScale frame by frame, so
// the power maps are left as the run wrote them (unless the level maps share their memory).
// Nothing happens when the work memory is not sized. ReferenceFinishMaps (WidebandReference.h)
// is the plain formulation it is held to.
void finishMaps(CWorkMemory& work);

// Each frame of wideDb (d frames x h bins) is shifted so that its mean over bins 1 ... h-1
// equals that of winDb, then clipped at 0 dB; bin 0 is left alone. Nothing for h < 2.
void alignWideDb(const double* winDb, double* wideDb, int frames, int bins);
