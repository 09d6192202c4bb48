// Fetching the day's phrase: the page, its conversion to Shift_JIS, the script, the
// translation and the recording's address, the recording and its decoding to WAV.
#include "gui/frame/MyFrame.h"
#include "platform/FileNameText.h"
#include "core/phrase/PhraseName.h"
#include "core/phrase/PhrasePage.h"
#include "platform/PhraseUrls.h"
#include "gui/DemoPhraseSite.h"
#include "gui/ShiftJisText.h"
#include "gui/WaitWhileRepainting.h"
#include "platform/AtomicFile.h"
#include "platform/Download.h"
#include "platform/Mp3Decoder.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/ToolRunner.h"

#include <wx/filefn.h>

#include <cstdio>

namespace {

void logNetworkFailure() {
    wxLogMessage(wxS("ファイルの取得ができませんでした。ネットワーク環境をご確認ください"));
}

// Blocks until the download ends; meanwhile the windows are disabled and keep repainting.
// The download's status.
int downloadWhileRepainting(const std::string& url, const std::string& path,
                            const DownloadLimits& limits) {
    wxWindowDisabler disabler;
    return DownloadToFile(url, path, RepaintWindows, limits);
}

// The day's page into path. When nothing answers at the built-in default site, the program
// serves its demo phrases itself and fetches the page from there.
bool downloadPage(const std::string& path, const DownloadLimits& limits) {
    const int status = downloadWhileRepainting(PhrasePageUrl(), path, limits);
    if (status == kDownloadOk)
        return true;
    if (status != kDownloadFailed || !UsesDefaultPhraseSite() || !ServeDemoPhrasesForThisRun())
        return false;
    return downloadWhileRepainting(PhrasePageUrl(), path, limits) == kDownloadOk;
}

void logFindings(const PhrasePage& page) {
    for (const auto& [part, text] : page.findings) {
        if (part == PagePart::audio)
            wxLogMessage(wxS("音声:%s found."), FromShiftJis(text));
        else if (part == PagePart::script)
            wxLogMessage(wxS("スクリプト:%s found."), FromShiftJis(text));
        else
            wxLogMessage(wxS("日本語訳:%s found."), FromShiftJis(text));
    }
}

// The page into folder/today.html, converted to Shift_JIS, and read into page. False
// (after its one message) when the download fails or the page names no recording. The page
// comes in beside today.html first: the day's files of the last fetch stay until it has come.
bool fetchPage(const std::string& folder, const DownloadLimits& limits, PhrasePage& page) {
    const std::string htmlPath = folder + "today.html";
    const std::string arriving = MakeTemporaryBeside(htmlPath);
    if (arriving.empty() || !downloadPage(arriving, limits)) {
        if (!arriving.empty())
            std::remove(arriving.c_str());
        logNetworkFailure();
        return false;
    }
    for (const char* name : {"today.mp3", "today.wav"})
        std::remove((folder + name).c_str()); // a file that stays is no failure
    if (!ReplaceFileAtomically(arriving, htmlPath)) {
        wxLogMessage("internal error");
        return false;
    }
    if (RunTool(FileNameText(ToolPath("nkf")), {"-s", "--overwrite", FileNameText(htmlPath)}) != 0)
        wxLogMessage(wxS("日本語に文字化けの可能性があります"));

    if (ReadPhrasePage(htmlPath, PhraseAudioPrefix(), page) != kPageRead) {
        wxLogMessage("internal error");
        return false;
    }
    logFindings(page);
    if (page.audioAddress.empty()) {
        wxLogMessage(wxS("音声ファイル名が得られませんでした"));
        return false;
    }
    return true;
}

// The recording into folder/today.mp3, decoded to folder/today.wav.
bool fetchRecording(const std::string& folder, const std::string& address,
                    const DownloadLimits& limits) {
    const std::string mp3Path = folder + "today.mp3";
    if (downloadWhileRepainting(address, mp3Path, limits) != kDownloadOk) {
        logNetworkFailure();
        return false;
    }
    wxLogMessage(wxS("ファイルを取得しました"));
    if (DecodeMp3(mp3Path, folder + "today.wav") != 0) {
        wxLogMessage(wxS("音声ファイルのデコードができませんでした"));
        return false;
    }
    return true;
}

} // namespace

bool MyFrame::FetchTodaysPhrase() {
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        wxLogMessage("internal error");
        return false;
    }
    wxLogMessage(wxS("インターネットにアクセスしています"));
    Refresh(true);
    Update();

    PhrasePage page;
    const bool pageFetched = fetchPage(folder, m_downloadLimits, page);
    const wxString todayWav = FileNameText(folder + "today.wav");
    if (m_saveSource == todayWav && !wxFileExists(todayWav))
        m_saveSource.clear(); // the day's recording has gone with the fetch
    if (!pageFetched)
        return false;
    m_script = page.script;
    m_translation = page.translation;
    if (!fetchRecording(folder, page.audioAddress, m_downloadLimits))
        return false;

    m_wavPath = FileNameText(folder + "today.wav");
    m_wavName = "today.wav";
    const std::string name = PhraseNameFromAddress(page.audioAddress);
    m_saveDir = name.empty() ? wxString() : FileNameText(folder);
    m_phraseName = FromShiftJis(name);
    m_saveSource = m_wavPath;
    m_openedWithoutScript = false;
    return true;
}
