// The overview of a whole recording made during the reader's one pass over the file (the
// peak scan of CWavPara::read): the listener feeds an OverviewBuilder with channel 1 as it
// is read, so a long recording is read once whatever its length. The listener runs on the
// reading thread; Take() is called after the read has returned. wx-free.
#pragma once

#include <memory>

#include "core/sentences/RecordingOverview.h"
#include "core/wave/CWavPara.h"

class OverviewScan {
public:
    // wave: the reader the listener is given to; its sample rate is known by the first samples.
    explicit OverviewScan(const CWavPara& wave) : m_wave(wave) {}

    CWavPara::ScanListener Listener();
    // The overview of what the read scanned (empty before any sample).
    RecordingOverview Take();

private:
    const CWavPara& m_wave;
    std::unique_ptr<OverviewBuilder> m_builder;
};
