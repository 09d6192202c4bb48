// Fetching the day's phrase: the page, its conversion to Shift_JIS, the script, the
// translation and the recording's address, the recording and its decoding to WAV.
#include "app/main.h"
#include "phrase/PhraseName.h"
#include "phrase/PhrasePage.h"
#include "phrase/PhraseUrls.h"
#include "phrase/ShiftJisText.h"
#include "platform/Download.h"
#include "platform/ProgramFolder.h"
#include "platform/ToolRunner.h"

#include <wx/evtloop.h>

#include <cstdio>

namespace {

void LogNetworkFailure() {
    wxLogMessage(wxS("ファイルの取得ができませんでした。ネットワーク環境をご確認ください"));
}

wxString FileNameText(const std::string& path) {
    return wxString(path.c_str(), *wxConvFileName);
}

// Handles paint and other window events, not user input. At start-up (from OnInit) no
// event loop runs yet, so a temporary one does it.
void RepaintWindows() {
    if (wxEventLoopBase* active = wxEventLoopBase::GetActive()) {
        active->YieldFor(wxEVT_CATEGORY_UI);
        return;
    }
    wxGUIEventLoop loop;
    wxEventLoopActivator activate(&loop);
    loop.YieldFor(wxEVT_CATEGORY_UI);
}

// Blocks until the download ends; meanwhile the windows are disabled and keep repainting.
bool DownloadWhileRepainting(const std::string& url, const std::string& path) {
    wxWindowDisabler disabler;
    return DownloadToFile(url, path, RepaintWindows) == kDownloadOk;
}

void LogFindings(const PhrasePage& page) {
    for (const auto& [part, text] : page.findings) {
        if (part == PagePart::audio)
            wxLogMessage(wxS("音声:%s found."), FromShiftJis(text));
        else if (part == PagePart::script)
            wxLogMessage(wxS("スクリプト:%s found."), FromShiftJis(text));
        else
            wxLogMessage(wxS("日本語訳:%s found."), FromShiftJis(text));
    }
}

} // namespace

bool MyFrame::FetchTodaysPhrase() {
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        wxLogMessage("internal error");
        return false;
    }
    const std::string htmlPath = folder + "today.html";
    const std::string mp3Path = folder + "today.mp3";
    const std::string wavPath = folder + "today.wav";
    for (const std::string& path : {htmlPath, mp3Path, wavPath})
        std::remove(path.c_str());

    wxLogMessage(wxS("インターネットにアクセスしています"));
    Refresh(true);
    Update();

    if (!DownloadWhileRepainting(PhrasePageUrl(), htmlPath)) {
        LogNetworkFailure();
        return false;
    }
    if (RunTool(FileNameText(folder + "nkf"), {"-s", "--overwrite", FileNameText(htmlPath)}) != 0)
        wxLogMessage(wxS("日本語に文字化けの可能性があります"));

    PhrasePage page;
    if (ReadPhrasePage(htmlPath, PhraseAudioPrefix(), page) != kPageRead) {
        wxLogMessage("internal error");
        return false;
    }
    LogFindings(page);
    if (page.audioAddress.empty()) {
        wxLogMessage(wxS("音声ファイル名が得られませんでした"));
        return false;
    }
    m_script = page.script;
    m_translation = page.translation;

    if (!DownloadWhileRepainting(page.audioAddress, mp3Path)) {
        LogNetworkFailure();
        return false;
    }
    wxLogMessage(wxS("ファイルを取得しました"));
    if (RunTool(FileNameText(folder + "lame"),
                {"--decode", FileNameText(mp3Path), FileNameText(wavPath)}) != 0) {
        wxLogMessage(wxS("音声ファイルのデコードができませんでした"));
        return false;
    }

    m_wavPath = FileNameText(wavPath);
    m_wavName = "today.wav";
    const std::string name = PhraseNameFromAddress(page.audioAddress);
    m_saveDir = name.empty() ? wxString() : FileNameText(folder);
    m_phraseName = FromShiftJis(name);
    return true;
}
