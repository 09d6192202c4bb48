// Saving the current phrase (the day's or one opened) under its name: a copy of the
// recording and the script-and-translation file, both in the program folder. A sentence of a
// long recording is saved as a phrase of its own: its segment and its text.
#include "gui/frame/MyFrame.h"
#include "core/phrase/PhraseName.h"
#include "core/phrase/ScrTrnFile.h"
#include "core/wave/CWavPara.h"
#include "core/wave/PlayImage.h"
#include "gui/WaitWhileRepainting.h"
#include "platform/AtomicFile.h"
#include "platform/FilePair.h"
#include "platform/FolderFiles.h"
#include "session/SentenceTrack.h"

#include <cstdio>

namespace {

// The current segment as the bytes of a WAV file.
std::string segmentWavBytes(CWavPara& wave) {
    wave.refreshPlayBuffer();
    std::vector<unsigned char> image;
    WritePlayImage(image, wave.m_playBuffer, wave.m_length, wave.m_sampleFreq, 16);
    return std::string(image.begin(), image.end());
}

} // namespace

// "<name>-K.wav" and "<name>-K.ScrTrn", written whole beside their targets and then renamed.
void MyFrame::SaveSentence() {
    const wxString name = SaveName();
    const wxString base = m_saveDir + "/" + name;
    const std::string wavPath(wxString(base + ".wav").fn_str());
    const std::string textPath(wxString(base + ".ScrTrn").fn_str());
    if (!CanBeReplaced(wavPath) || !CanBeReplaced(textPath)) {
        wxLogMessage(" save failed.");
        return;
    }
    const std::string wavTemporary = WriteTemporaryBeside(wavPath, segmentWavBytes(*m_wavePara));
    const std::string textTemporary =
        wavTemporary.empty() ? std::string()
                             : WriteTemporaryBeside(textPath, ScrTrnText(m_script, m_translation));
    if (textTemporary.empty()) {
        if (!wavTemporary.empty())
            std::remove(wavTemporary.c_str());
        wxLogMessage(" save failed.");
        return;
    }
    if (!ReplaceFilePair(wavTemporary, wavPath, textTemporary, textPath)) {
        wxLogMessage(" save failed.");
        return;
    }
    wxLogMessage("%s.wav and %s.ScrTrn saved.", name, name);
}

void MyFrame::SaveTodaysData(wxCommandEvent&) {
    if (m_wavPath.empty() || m_phraseName.empty())
        return;
    if (m_saveDir.empty()) {
        wxLogMessage(wxS("データを保存するフォルダがないため保存できません。"));
        return;
    }
    if (m_sentenceTrack->Current() >= 0 && m_recordingReady) {
        SaveSentence();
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
    if (m_saveSource.empty()) {
        wxLogMessage(" save failed.");
        return;
    }
    // Both files are written whole beside their targets first and only then renamed over
    // them: a full disk leaves the phrase saved before as it was.
    const std::string wavPath(wavCopy.fn_str());
    // Copying a long recording takes a while: on a worker while the window repaints.
    const std::string source(m_saveSource.fn_str());
    std::string wavTemporary;
    if (!ownCopy && CanBeReplaced(wavPath))
        RunWhileRepainting([&] { wavTemporary = CopyToTemporaryBeside(source, wavPath); }, {});
    if (!ownCopy && wavTemporary.empty()) {
        wxLogMessage(" save failed.");
        return;
    }
    const std::string textPath(wxString(base + ".ScrTrn").fn_str());
    const std::string textTemporary =
        CanBeReplaced(textPath)
            ? WriteTemporaryBeside(textPath, ScrTrnText(m_script, m_translation))
            : std::string();
    if (textTemporary.empty()) {
        if (!ownCopy)
            std::remove(wavTemporary.c_str());
        wxLogMessage("script and trans file save failed.");
        return;
    }
    if (!ReplaceFilePair(ownCopy ? "" : wavTemporary, wavPath, textTemporary, textPath)) {
        wxLogMessage(" save failed.");
        return;
    }
    wxLogMessage("%s saved.", wavCopy);
    wxLogMessage("%s.wav and %s.ScrTrn saved.", m_phraseName, m_phraseName);
}
