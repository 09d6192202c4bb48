/*
 * Builds a recording overview from the scanned samples. The builder is created at the first
 * samples, when the wave's sample rate is known, and Take hands back the result and clears the
 * builder.
 */
#include "core/sentences/OverviewScan.h"

CWavPara::ScanListener OverviewScan::Listener() {
    return [this](const std::int16_t* samples, int count) {
        if (!m_builder)
            m_builder = std::make_unique<OverviewBuilder>(m_wave.m_sampleFreq);
        m_builder->Add(samples, count);
    };
}

RecordingOverview OverviewScan::Take() {
    if (!m_builder)
        return RecordingOverview();
    RecordingOverview overview = m_builder->Finish();
    m_builder.reset();
    return overview;
}
