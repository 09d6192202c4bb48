#include "platform/words/AlignmentDecoder.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>

#include <cstdint>
#include <mutex>
#include <random>

namespace {

// Beams of the second, more permissive attempt (the defaults are 1e-48, 7e-29, 1e-48).
const double kWideBeam = 1e-80;
const double kWideWordBeam = 1e-60;
const double kWidePhoneBeam = 1e-80;

void silenceLibraryLog() {
    static std::once_flag once;
    std::call_once(once, [] { err_set_logfp(nullptr); });
}

// One in four samples raised by one step, chosen by a generator of its own with a fixed seed,
// as the library's dither does: stretches of digital silence otherwise give features no
// model fits, and the same samples always give the same result.
std::vector<std::int16_t> dither(const std::int16_t* samples, size_t count) {
    std::mt19937 random(1);
    std::vector<std::int16_t> dithered(samples, samples + count);
    for (std::int16_t& sample : dithered)
        if ((random() >> 1) % 4 == 0 && sample < INT16_MAX)
            ++sample;
    return dithered;
}

} // namespace

AlignmentDecoder::AlignmentDecoder(const SpeechModel& model) {
    silenceLibraryLog();
    // No dictionary file: the words are added one by one. Every frame is kept (no silence
    // removal), so that frame numbers are times in the recording. The library's own dither
    // is off: its random numbers are one state for the whole process, so a decoder's result
    // would depend on the others running (the words and the sentences are aligned at the
    // same time); Decode dithers instead.
    m_config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model.acousticModel.c_str(), "-dict",
                           "/dev/null", "-remove_silence", "no", "-dither", "no", nullptr);
    if (m_config != nullptr)
        m_decoder = ps_init(m_config);
}

AlignmentDecoder::~AlignmentDecoder() {
    if (m_decoder != nullptr)
        ps_free(m_decoder);
    if (m_config != nullptr)
        cmd_ln_free_r(m_config);
}

bool AlignmentDecoder::AddWord(const std::string& name, const std::string& phones) {
    return m_decoder != nullptr && ps_add_word(m_decoder, name.c_str(), phones.c_str(), FALSE) >= 0;
}

void AlignmentDecoder::SetWideBeams(bool wide) {
    cmd_ln_t* config = ps_get_config(m_decoder);
    cmd_ln_set_float_r(config, "-beam", wide ? kWideBeam : 1e-48);
    cmd_ln_set_float_r(config, "-wbeam", wide ? kWideWordBeam : 7e-29);
    cmd_ln_set_float_r(config, "-pbeam", wide ? kWidePhoneBeam : 1e-48);
}

bool AlignmentDecoder::SetGrammar(const std::vector<std::vector<std::string>>& entries,
                                  bool endAnywhere, bool startAnywhere) {
    if (m_decoder == nullptr)
        return false;
    const int states = static_cast<int>(entries.size()) + 1;
    const std::string name = "align" + std::to_string(++m_grammars);
    const float lw = cmd_ln_float32_r(ps_get_config(m_decoder), "-lw");
    fsg_model_t* grammar = fsg_model_init(name.c_str(), ps_get_logmath(m_decoder), lw, states);
    grammar->start_state = 0;
    grammar->final_state = states - 1;
    for (int state = 0; state + 1 < states; ++state) {
        for (const std::string& word : entries[state]) {
            const int id = fsg_model_word_add(grammar, word.c_str());
            fsg_model_trans_add(grammar, state, state + 1, 0, id);
        }
        if (endAnywhere)
            fsg_model_null_trans_add(grammar, state, states - 1, 0);
        if (startAnywhere && state > 0)
            fsg_model_null_trans_add(grammar, 0, state, 0);
    }
    // The decoder keeps its own reference to the grammar.
    const bool set = ps_set_fsg(m_decoder, name.c_str(), grammar) == 0 &&
                     ps_set_search(m_decoder, name.c_str()) == 0;
    fsg_model_free(grammar);
    if (set && m_grammars > 1) // the previous grammar is no longer needed
        ps_unset_search(m_decoder, ("align" + std::to_string(m_grammars - 1)).c_str());
    return set;
}

bool AlignmentDecoder::Decode(const std::int16_t* samples, size_t count,
                              std::vector<Segment>& words) {
    words.clear();
    if (m_decoder == nullptr || count == 0 || ps_start_utt(m_decoder) < 0)
        return false;
    // One call with the whole utterance: the model's cepstral mean is taken over all of it.
    const std::vector<std::int16_t> dithered = dither(samples, count);
    const bool processed =
        ps_process_raw(m_decoder, dithered.data(), dithered.size(), FALSE, TRUE) >= 0;
    ps_end_utt(m_decoder);
    int32 score = 0;
    if (!processed || ps_get_hyp(m_decoder, &score) == nullptr)
        return false;
    for (ps_seg_t* seg = ps_seg_iter(m_decoder); seg != nullptr; seg = ps_seg_next(seg)) {
        const char* word = ps_seg_word(seg);
        if (word == nullptr || word[0] != 'w')
            continue; // <sil>, [NOISE], (NULL) and the like
        Segment segment;
        segment.name = word;
        ps_seg_frames(seg, &segment.firstFrame, &segment.lastFrame);
        words.push_back(segment);
    }
    return true;
}
