// Saving the current phrase (the day's or one opened) under its name: a copy of the
// recording and the script-and-translation file, both in the program folder.
#include "gui/frame/MyFrame.h"
#include "core/phrase/PhraseName.h"
#include "core/phrase/ScrTrnFile.h"
#include "core/wave/CWavPara.h"
#include "platform/FolderFiles.h"
#include "platform/WavFileWriter.h"

#include <wx/filefn.h>

// A sentence of a long recording: its segment as "<name>-K.wav"; true when written.
static bool saveSegment(CWavPara& wave, const wxString& path) {
    wave.refreshPlayBuffer();
    const std::vector<int16_t> samples(wave.m_playBuffer, wave.m_playBuffer + wave.m_length);
    return WriteMonoWavFile(std::string(path.fn_str()), samples, wave.m_sampleFreq);
}

void MyFrame::SaveTodaysData(wxCommandEvent&) {
    if (m_wavPath.empty() || m_phraseName.empty())
        return;
    if (m_sentence >= 0 && m_recordingReady) {
        const wxString name = SaveName();
        const wxString base = m_saveDir + "/" + name;
        if (!saveSegment(*m_wavePara, base + ".wav") ||
            WriteScrTrnFile(std::string((base + ".ScrTrn").fn_str()), m_script, m_translation) !=
                kScrTrnWritten) {
            wxRemoveFile(base + ".wav");
            wxLogMessage(" save failed.");
            return;
        }
        wxLogMessage("%s.wav and %s.ScrTrn saved.", name, name);
        return;
    }
    // The name comes from the page: it must not lead out of the folder or be no name.
    if (!IsSafePhraseName(m_phraseName.utf8_string())) {
        wxLogMessage(wxS("フレーズ名「%s」はファイル名に使えないため保存しませんでした"),
                     m_phraseName);
        return;
    }
    // m_saveDir already ends in "/": the logged paths show the separator twice, as they
    // always have.
    const wxString base = m_saveDir + "/" + m_phraseName;
    const wxString wavCopy = base + ".wav";
    // After a failed fetch "today.wav" is gone or holds part of another phrase, while the
    // members still name the last complete one; a recording that failed to load has none.
    // A saved phrase opened from the program folder is its own copy: copying it onto
    // itself would empty it.
    const bool ownCopy =
        IsSameFile(std::string(m_saveSource.fn_str()), std::string(wavCopy.fn_str()));
    if (m_saveSource.empty() || (!ownCopy && !wxCopyFile(m_saveSource, wavCopy, true))) {
        wxLogMessage(" save failed.");
        return;
    }
    wxLogMessage("%s saved.", wavCopy);

    const wxString textPath = base + ".ScrTrn";
    if (WriteScrTrnFile(std::string(textPath.fn_str()), m_script, m_translation) !=
        kScrTrnWritten) {
        if (!ownCopy)
            wxRemoveFile(wavCopy);
        wxLogMessage("script and trans file save failed.");
        return;
    }
    wxLogMessage("%s.wav and %s.ScrTrn saved.", m_phraseName, m_phraseName);
}
