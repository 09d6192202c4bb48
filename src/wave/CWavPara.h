// CWavPara: one loaded recording. (Grows with the WAV reader.)
#pragma once

class CWavPara {
public:
    CWavPara() = default;
    int m_sampleFreq = 0;
};
