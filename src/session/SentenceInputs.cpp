/*
 * Decides where a recording's sentences may come from and records what is known of the recording.
 * The sources come either from the files beside a base path or from one file given by its
 * extension. The WAV is read once, and the overview is gathered through a scan listener during
 * that read.
 */
#include "session/SentenceInputs.h"

#include "core/library/ScriptFiles.h"
#include "core/phrase/ShiftJis.h"
#include "core/sentences/OverviewScan.h"
#include "core/wave/CWavPara.h"

namespace {

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

SentenceSources SentenceSourcesBeside(const std::string& base) {
    SentenceSources sources;
    sources.subtitleFiles = {base + ".srt", base + ".vtt"};
    sources.transcriptFile = base + ".txt";
    return sources;
}

bool SentenceSourcesOf(const std::string& file, SentenceSources& sources) {
    // The reset keeps no field from an earlier call, even when the call returns false.
    sources = SentenceSources();
    if (endsWith(file, ".srt") || endsWith(file, ".vtt")) {
        sources.subtitleFiles = {file};
        return true;
    }
    if (!endsWith(file, ".txt"))
        return false;
    sources.transcriptFile = file;
    ScriptText text;
    // If the transcript cannot be read, the script stays empty but the file is still accepted as a
    // transcript.
    if (ReadTxtScript(file, text) == kScriptRead)
        sources.script = ShiftJisToUtf8(text.script);
    return true;
}

void DescribeSentenceRecording(const CWavPara& wave, SentenceInputs& inputs) {
    inputs.fileSamples = wave.m_fileSamples;
    inputs.sampleRate = wave.m_sampleFreq;
    // Long means the file holds more samples than m_length, so 10,000,000 file samples against an
    // m_length of 2,000,000 gives true.
    inputs.longRecording = wave.m_fileSamples > wave.m_length;
}

RecordingLoad ReadSentenceRecording(const std::string& wavPath, SentenceInputs& inputs,
                                    RecordingOverview& overview) {
    CWavPara wave;
    OverviewScan scan(wave);
    RecordingLoad load = ReadRecordingFile(wavPath.c_str(), wave, nullptr, scan.Listener());
    overview = scan.Take();
    inputs.wavPath = wavPath;
    DescribeSentenceRecording(wave, inputs);
    return load;
}
