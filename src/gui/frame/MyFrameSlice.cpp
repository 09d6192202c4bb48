// The display after a load (parameter report, waveform, first slice) and the live slice
// that follows the play position.
#include "gui/frame/MyFrame.h"

#include <wx/tokenzr.h>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/FrameAnalysis.h"
#include "core/analysis/ParameterReport.h"
#include "core/analysis/SliceRange.h"
#include "gui/canvas/myCanvasPanel.h"
#include "core/wave/CWavPara.h"

void MyFrame::reportAfterLoad() {
    wxLogMessage(wxS("パラメータを表示します。"));
    m_reportScratch = wxString::FromUTF8(FormatParameterReport(*m_wavePara, *m_workPara));
    // The list box shows one line per item: the report goes in line by line.
    wxStringTokenizer lines(m_reportScratch, "\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens())
        wxLogMessage("%s", lines.GetNextToken());

    // The work memory was sized anew: nothing the canvases held is valid any more.
    for (myCanvasPanel* canvas : {m_canvasPanelUp, m_canvasPanel}) {
        canvas->ClearData();
        canvas->m_mouseEnabled = true;
    }
    m_canvasPanelUp->SetWaveData(m_workPara->m_span, m_workPara->m_excutionSize,
                                 m_wavePara->m_peakMax, m_wavePara->m_peakMin);
    ShowSlice();
    m_paramReport = m_reportScratch;
    m_loadReport = m_reportScratch;
    Refresh(true);
    Update();
}

void MyFrame::ShowSlice() {
    const int n = m_workPara->m_ssftSize;
    if (n < 2 || m_wavePara->m_sampleFreq <= 0)
        return;
    const SliceRange bins = ComputeSliceRange(m_wavePara->m_sampleFreq, n, m_wavePara->m_freqLow,
                                              m_wavePara->m_freqHigh);
    m_canvasPanel->SetSliceData(m_workPara->m_wideSliceDb, n / 2, bins.lowBin, bins.highBin,
                                m_wavePara->m_dbMin, m_wavePara->m_dbMax);
}

void MyFrame::liveSlice(int position) {
    if (!m_recordingReady)
        return;
    if (analyzeSlice(*m_workPara, position, m_wavePara->m_noiseParameter) != 0)
        return;
    ShowSlice();
}
