// PocketSphinx as a forced aligner: the acoustic model with a dictionary of our own words
// only, a grammar that allows exactly the script's words in order (with silence and noise
// between them), and the words it found with their frames. 16 kHz mono input; frames are
// 10 ms (160 samples). Not thread-safe: one decoder per thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/words/SpeechModel.h"

struct ps_decoder_s;
struct cmd_ln_s;

constexpr int kDecoderRate = 16000;
constexpr int kDecoderFrameSamples = 160;

class AlignmentDecoder {
public:
    // Loads the acoustic model (with no dictionary words yet); Ready() tells if it worked.
    explicit AlignmentDecoder(const SpeechModel& model);
    ~AlignmentDecoder();
    AlignmentDecoder(const AlignmentDecoder&) = delete;
    AlignmentDecoder& operator=(const AlignmentDecoder&) = delete;

    bool Ready() const { return m_decoder != nullptr; }

    // Adds a dictionary word (a unique name) with its phones. False when the phones are not
    // the model's or the name is taken.
    bool AddWord(const std::string& name, const std::string& phones);

    // Normal pruning, or much wider beams that keep more paths alive (slower). Applies to
    // grammars set afterwards.
    void SetWideBeams(bool wide);

    // The grammar of the following decodes: one entry per script word, in order, each the
    // names of its pronunciations (added words). endAnywhere: the sentence may also stop
    // after any word, or before the first; startAnywhere: it may also begin at any word.
    // False when a name is unknown.
    bool SetGrammar(const std::vector<std::vector<std::string>>& entries, bool endAnywhere,
                    bool startAnywhere = false);

    struct Segment {
        std::string name; // the added word's name
        int firstFrame = 0;
        int lastFrame = 0;
    };
    // Decodes samples as one utterance. False when no path reached the grammar's end (or the
    // decoder failed); words then is empty. Fillers and silence are left out of words.
    bool Decode(const std::int16_t* samples, size_t count, std::vector<Segment>& words);

private:
    ps_decoder_s* m_decoder = nullptr;
    cmd_ln_s* m_config = nullptr;
    int m_grammars = 0; // grammars made so far, for their unique names
};
