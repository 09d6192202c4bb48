// What a SentenceTrack cuts: the recording (read as the window reads it, with the overview of
// the whole file made in the same pass) and the files its sentences may come from. wx-free;
// reentrant.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/analysis/RecordingLoader.h"
#include "core/sentences/RecordingOverview.h"

class CWavPara;

// The files the sentences may come from, in this order: the first subtitle file that is
// there, a transcript (of a long recording only), the script.
struct SentenceSources {
    std::vector<std::string> subtitleFiles; // ".srt" or ".vtt"
    std::string transcriptFile;             // ".txt"; empty for none
    std::string script;                     // UTF-8; cut at sentence ends
};

// The files beside a recording: base is its path without the extension.
SentenceSources SentenceSourcesBeside(const std::string& base);
// The one file given (the batch tool's): by its extension a subtitle file (".srt", ".vtt")
// or a transcript (".txt", whose first line is also the script, as for a recording opened
// with it beside). False for another extension.
bool SentenceSourcesOf(const std::string& file, SentenceSources& sources);

// The recording to cut.
struct SentenceInputs {
    std::string name;             // its base name: the history's "<name>" of "<name>#K"
    std::string openedPath;       // the file as opened (an MP3 undecoded): sentences.tsv's path
    std::string wavPath;          // the WAV the aligner reads
    std::string dataFolder;       // holds history.tsv and sentences.tsv (ends in "/"); empty: none
    std::int64_t fileSamples = 0; // of the whole file
    int sampleRate = 0;
    bool longRecording = false; // more than the loaded segment holds
    SentenceSources sources;
};

// Fills in inputs' fileSamples, sampleRate and longRecording from the recording as read.
void DescribeSentenceRecording(const CWavPara& wave, SentenceInputs& inputs);
// Reads the WAV at wavPath as opening it does (the beginning loaded, the whole file scanned
// once) and fills in inputs' wavPath, fileSamples, sampleRate and longRecording, and its
// overview. The load's status and messages as ReadRecordingFile gives them.
RecordingLoad ReadSentenceRecording(const std::string& wavPath, SentenceInputs& inputs,
                                    RecordingOverview& overview);
