// Opening a recording of one's own (a WAV or MP3 file from the command line, a drop or the
// practice library) instead of the day's phrase. No network; an MP3 is decoded into the
// working folder; the script comes from the file beside the recording. Everything is
// checked before the current phrase is replaced.
#include "gui/frame/MyFrame.h"
#include "platform/FileNameText.h"

#include "core/analysis/RecordingLoader.h"
#include "core/library/Material.h"
#include "core/wave/CWavPara.h"
#include "gui/ShiftJisText.h"
#include "platform/Mp3Decoder.h"
#include "platform/ProgramFolder.h"
#include "platform/WorkingFolder.h"
#include "session/SentenceTrack.h"

#include <wx/filename.h>

#include <cstdio>

namespace {

void logScriptRefusal(const ScriptLookup& script) {
    const wxString path = FileNameText(script.path);
    if (script.status == kScriptNotText)
        wxLogMessage(wxS("%s はテキストではないため開きませんでした。"), path);
    else if (script.status == kScriptNotUtf8)
        wxLogMessage(wxS("%s は UTF-8 でも Shift_JIS でもないため開きませんでした。"), path);
    else if (script.status == kScriptNotRegular)
        wxLogMessage(wxS("%s は通常のファイルではないため開きませんでした。"), path);
    else if (script.status == kScriptTooLong)
        wxLogMessage(wxS("%s には %d バイトを超える行があるため開きませんでした。"), path,
                     int(kMaxScriptLineBytes));
    else
        wxLogMessage(wxS("%s を読めないため開きませんでした。"), path);
}

// The one line for a file that is not opened.
void logRefusal(const Material& material, const wxString& path) {
    switch (material.status) {
    case kMaterialMissing:
        wxLogMessage(wxS("%s が見つかりません。"), path);
        break;
    case kMaterialUnreadable:
        wxLogMessage(wxS("%s を読めませんでした。"), path);
        break;
    case kMaterialNotAudio:
        wxLogMessage(wxS("%s はWAVでもMP3でもないため開きませんでした。"), path);
        break;
    case kMaterialNotRegular:
        wxLogMessage(wxS("%s は通常のファイルではないため開きませんでした。"), path);
        break;
    case kMaterialBadName:
        wxLogMessage(wxS("%s は保存に使えないファイル名のため開きませんでした。"), path);
        break;
    default:
        logScriptRefusal(material.script);
        break;
    }
}

void logScriptFound(const std::string& script, const std::string& translation) {
    if (!script.empty())
        wxLogMessage(wxS("スクリプト:%s found."), FromShiftJis(script));
    if (!translation.empty())
        wxLogMessage(wxS("日本語訳:%s found."), FromShiftJis(translation));
}

} // namespace

bool MyFrame::OpenRecordingFile(const wxString& file, int sentence) {
    wxFileName name(file);
    name.MakeAbsolute();
    const wxString path = name.GetFullPath();
    if (m_runActive) {
        wxLogMessage(wxS("解析中のため %s を開けませんでした。"), path);
        return false;
    }
    // The take would be saved and scored under the other phrase's name.
    if (IsShadowRecording() || IsShadowAnalysing()) {
        wxLogMessage(wxS("録音中のため %s を開けませんでした。"), path);
        return false;
    }
    StopSound();
    wxLogMessage(wxS("%s を開きます。"), path);
    const std::string bytes(path.fn_str());
    const Material material = CheckMaterial(bytes);
    if (material.status != kMaterialOk) {
        logRefusal(material, path);
        return false;
    }
    const std::string programFolder = ProgramFolder(); // empty: played, never saved
    const wxString wavPath = material.kind == kAudioMp3 ? DecodeIntoWorkingFolder(bytes) : path;
    if (wavPath.empty())
        return false;

    // A recording the reader refuses leaves the current phrase as it was.
    std::unique_ptr<CWavPara> wave;
    RecordingOverview overview;
    RecordingLoad load = ReadRecording(wavPath, wave, &overview);
    if (load.refused()) {
        if (material.kind == kAudioMp3)
            std::remove(wavPath.fn_str());
        return false; // the read has said why
    }
    TakeOpenedMaterial(material, wavPath, programFolder);
    const std::string replaced =
        m_decodedCopies.Replace(material.kind == kAudioMp3 ? std::string(wavPath.fn_str()) : "");
    m_recordingReady = false;
    TakeRecording(std::move(wave), load); // the previous recording lets go of its file here
    DecodedCopies::Remove(replaced);
    if (!m_recordingReady)
        return false; // the load has said why; there is nothing to analyse
    m_saveSource = m_wavPath;
    const std::string base = bytes.substr(0, bytes.rfind('/') + 1) + material.name;
    if (PrepareSentences(base, bytes, std::move(overview)))
        return OpenSentence(m_sentenceTrack->StartIndex(sentence));
    ReportNoScript(); // subtitles or a transcript beside it are its sentences' script
    startRun();
    return true;
}

// Decodes mp3 into a new file of the working folder: the file of the recording now loaded
// stays as it is until the new one has replaced it. Empty (after its line) on failure.
wxString MyFrame::DecodeIntoWorkingFolder(const std::string& mp3) {
    const std::string wav = m_decodedCopies.NewPath();
    if (wav.empty()) {
        wxLogMessage(wxS("作業用のフォルダを作れませんでした。"));
        return wxString();
    }
    if (DecodeMp3(mp3, wav) != 0) {
        std::remove(wav.c_str());
        wxLogMessage(wxS("音声ファイルのデコードができませんでした"));
        return wxString();
    }
    return FileNameText(wav);
}

// The checked material becomes the current phrase, as a fetch makes the day's phrase.
void MyFrame::TakeOpenedMaterial(const Material& material, const wxString& wavPath,
                                 const std::string& programFolder) {
    m_script = material.script.text.script;
    m_translation = material.script.text.translation;
    m_openedWithoutScript = m_script.empty();
    HideScript(); // the last phrase's script or check result belongs to another recording
    logScriptFound(m_script, m_translation);
    m_wavPath = wavPath;
    m_wavName = wxFileName(wavPath).GetFullName();
    m_saveDir = FileNameText(programFolder);
    m_phraseName = wxString::FromUTF8(material.name);
    m_saveSource.clear(); // until the recording has loaded
}
