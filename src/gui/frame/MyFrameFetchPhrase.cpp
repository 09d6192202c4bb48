// Fetching the day's phrase: the page, its conversion to Shift_JIS, the script, the
// translation and the recording's address, the recording and its decoding to WAV.
#include "gui/frame/MyFrame.h"
#include "platform/FileNameText.h"
#include "core/phrase/PhraseName.h"
#include "core/phrase/PhrasePage.h"
#include "platform/PhraseUrls.h"
#include "gui/ShiftJisText.h"
#include "platform/Download.h"
#include "platform/Mp3Decoder.h"
#include "platform/ProgramFolder.h"
#include "platform/ToolRunner.h"

#include <wx/evtloop.h>

#include <cstdio>

namespace {

void logNetworkFailure() {
    wxLogMessage(wxS("ファイルの取得ができませんでした。ネットワーク環境をご確認ください"));
}

// Handles paint and other window events, not user input. At start-up (from OnInit) no
// event loop runs yet, so a temporary one does it.
void repaintWindows() {
    if (wxEventLoopBase* active = wxEventLoopBase::GetActive()) {
        active->YieldFor(wxEVT_CATEGORY_UI);
        return;
    }
    wxGUIEventLoop loop;
    wxEventLoopActivator activate(&loop);
    loop.YieldFor(wxEVT_CATEGORY_UI);
}

// Blocks until the download ends; meanwhile the windows are disabled and keep repainting.
bool downloadWhileRepainting(const std::string& url, const std::string& path,
                             const DownloadLimits& limits) {
    wxWindowDisabler disabler;
    return DownloadToFile(url, path, repaintWindows, limits) == kDownloadOk;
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
// (after its one message) when the download fails or the page names no recording.
bool fetchPage(const std::string& folder, const DownloadLimits& limits, PhrasePage& page) {
    const std::string htmlPath = folder + "today.html";
    if (!downloadWhileRepainting(PhrasePageUrl(), htmlPath, limits)) {
        logNetworkFailure();
        return false;
    }
    if (RunTool(FileNameText(folder + "nkf"), {"-s", "--overwrite", FileNameText(htmlPath)}) != 0)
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
    if (!downloadWhileRepainting(address, mp3Path, limits)) {
        logNetworkFailure();
        return false;
    }
    wxLogMessage(wxS("ファイルを取得しました"));
    if (DecodeMp3(folder, mp3Path, folder + "today.wav") != 0) {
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
    for (const char* name : {"today.html", "today.mp3", "today.wav"})
        std::remove((folder + name).c_str()); // a file that stays is no failure
    if (m_saveSource == FileNameText(folder + "today.wav"))
        m_saveSource.clear();

    wxLogMessage(wxS("インターネットにアクセスしています"));
    Refresh(true);
    Update();

    PhrasePage page;
    if (!fetchPage(folder, m_downloadLimits, page))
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
