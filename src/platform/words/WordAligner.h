// Finds where each word of a script is in a recording: the script's words (as the dictation
// check splits them) pronounced from the dictionary or by guess, then PocketSphinx forced
// alignment on a 16 kHz copy. When the search does not reach the script's end it tries wider
// beams, then the pieces between long pauses one after the other; words still not found are
// estimated by phone count. Detects a script that does not belong to the recording.
// Reentrant: each call loads its own decoder (the model loads in tens of milliseconds).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/words/ScriptWords.h"
#include "core/words/WordAlignment.h"
#include "core/words/WordPronunciation.h"
#include "platform/words/AlignmentDecoder.h"
#include "platform/words/SpeechModel.h"

// Recordings longer than this are not aligned (kWordsTooLong).
constexpr double kMaxAlignSeconds = 180.0;

// samples: mono 16-bit at sampleRate (> 0). Spans are in those samples. cancel, when given,
// is read between the steps; once set the call ends soon with kWordsCancelled.
WordAlignment AlignWords(const std::vector<ScriptWord>& words, const std::int16_t* samples,
                         size_t count, int sampleRate, const SpeechModel& model,
                         const std::atomic<bool>* cancel = nullptr);

// The steps before a decode, for aligners of their own (the sentences of a long recording):
// each script word's pronunciations and phone count, and once added to a decoder one grammar
// entry (the names of its pronunciations) per word that can be spoken.
struct PronouncedScript {
    std::vector<WordPronunciation> words;          // one per script word
    std::vector<int> speakable;                    // words with a pronunciation, in order
    std::vector<std::vector<std::string>> entries; // per speakable word added to the decoder
    std::vector<int> entryWord;                    // the script word of each entry
};
// kWordsAligned when some word can be spoken, else kWordsNoScript, kWordsNoModel or
// kWordsNothingToSay.
int PronounceScript(const std::vector<ScriptWord>& words, const SpeechModel& model,
                    PronouncedScript& script);
// Adds the speakable words to decoder and fills the entries; false when none was added.
bool AddPronouncedWords(AlignmentDecoder& decoder, PronouncedScript& script);
// The script word of a decoded segment's name.
int EntryNameWord(const std::string& name);
