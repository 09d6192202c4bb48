/*
 * Aligns a script's words to a recording held in memory, and provides the pronouncing helpers the
 * sentence aligner shares. Aligner::Run pronounces the words, resamples the recording to 16 kHz,
 * finds the speech stretches and refuses scripts too long for the speech. It then loads the
 * entries into one decoder and tries the whole script against the whole recording, first with
 * normal and then with wide beams, before falling back to pieces between pauses. Each found
 * segment goes through keep, which records the word's sample span and marks its frames. finish
 * checks coverage, estimates the words not found and ends words at their sound.
 */
#include "platform/words/WordAligner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/wave/Resample.h"
#include "core/words/SpeechStretches.h"
#include "core/words/SpokenForm.h"
#include "core/words/WordPronunciation.h"
#include "platform/words/AlignmentDecoder.h"
#include "platform/words/PhonemeGuess.h"

namespace {

// Pauses at least this long (10 ms frames) separate the pieces of the last attempt.
const int kPauseFrames = 30;
// Sound kept around a piece, in frames, so that its first and last words are whole.
const int kPieceMarginFrames = 20;
// The aligned words must cover at least this share of the frames with sound; less means the
// recogniser put most of the speech into silence and noise: it is not the script's.
const double kMinSoundCovered = 0.5;
// Faster than this (phones per second of the span from first to last sound) nobody speaks:
// the script is far longer than the recording.
const double kMaxPhonesPerSecond = 30.0;

// For example, word 12's second alternative is "w12.1". The leading 'w' is what
// AlignmentDecoder::Decode uses to tell these names from fillers.
std::string entryName(int word, size_t alternative) {
    return "w" + std::to_string(word) + "." + std::to_string(alternative);
}

bool cancelled(const std::atomic<bool>* cancel) {
    return cancel != nullptr && cancel->load();
}

// The grammar entries of the speakable words from position `from` on.
std::vector<std::vector<std::string>>
entriesFrom(const std::vector<std::vector<std::string>>& entries, size_t from) {
    return std::vector<std::vector<std::string>>(entries.begin() + from, entries.end());
}

// Frames of the 16 kHz copy as samples of the recording: [first, last].
WordSpan spanOf(const AlignmentDecoder::Segment& segment, int frameOffset, int sampleRate,
                size_t count) {
    // For example, at 44100 Hz the scale is 2.75625, so frame 100 maps to sample lround(100 * 160
    // * 2.75625) = 44100.
    const double scale = double(sampleRate) / kDecoderRate;
    const long first =
        std::lround((segment.firstFrame + frameOffset) * kDecoderFrameSamples * scale);
    long last =
        std::lround((segment.lastFrame + frameOffset + 1) * kDecoderFrameSamples * scale) - 1;
    // The last sample is clipped to the recording, and the first is then kept no later than the
    // last.
    last = std::min<long>(last, static_cast<long>(count) - 1);
    return WordSpan{static_cast<int>(std::min<long>(first, last)), static_cast<int>(last), false};
}

class Aligner {
public:
    Aligner(const std::vector<ScriptWord>& words, const std::int16_t* samples, size_t count,
            int sampleRate, const SpeechModel& model, const std::atomic<bool>* cancel)
        : m_words(words), m_samples(samples), m_count(count), m_rate(sampleRate), m_model(model),
          m_cancel(cancel) {}

    WordAlignment Run();

private:
    int prepareWords(const AlignmentDecoder& decoder);
    bool wholeAttempt(AlignmentDecoder& decoder, bool wide);
    void pieceAttempt(AlignmentDecoder& decoder);
    void keep(const AlignmentDecoder::Segment& segment, int frameOffset);
    bool coversTheSpeech() const;
    WordAlignment finish(int attempt);

    const std::vector<ScriptWord>& m_words;
    const std::int16_t* m_samples;
    size_t m_count;
    int m_rate;
    const SpeechModel& m_model;
    const std::atomic<bool>* m_cancel;

    PronouncedScript m_pronounced;    // with the entries once added to the decoder
    std::vector<std::int16_t> m_copy; // 16 kHz
    SpeechStretches m_stretches;
    std::vector<WordSpan> m_spans;
    std::vector<bool> m_inWord; // per frame of the copy: inside an aligned word
};

// frameOffset turns piece-relative frames into frames of the whole copy; frames outside m_inWord
// are ignored.
void Aligner::keep(const AlignmentDecoder::Segment& segment, int frameOffset) {
    m_spans[EntryNameWord(segment.name)] = spanOf(segment, frameOffset, m_rate, m_count);
    for (int f = segment.firstFrame + frameOffset; f <= segment.lastFrame + frameOffset; ++f) {
        if (f >= 0 && f < static_cast<int>(m_inWord.size()))
            m_inWord[f] = true;
    }
}

bool Aligner::coversTheSpeech() const {
    int covered = 0;
    // A frame counts only when it has sound and lies inside an aligned word. For example, 1000
    // sound frames need 500 covered.
    for (size_t f = 0; f < m_stretches.sound.size() && f < m_inWord.size(); ++f)
        covered += m_stretches.sound[f] && m_inWord[f] ? 1 : 0;
    return covered >= kMinSoundCovered * m_stretches.soundFrames;
}

// The whole recording against the whole script; true when the search reached its end.
bool Aligner::wholeAttempt(AlignmentDecoder& decoder, bool wide) {
    decoder.SetWideBeams(wide);
    std::vector<AlignmentDecoder::Segment> found;
    // With endAnywhere false, a path must pass every entry. Fillers are already removed, so one
    // segment per entry means every word was placed.
    if (!decoder.SetGrammar(m_pronounced.entries, false) ||
        !decoder.Decode(m_copy.data(), m_copy.size(), found) ||
        found.size() != m_pronounced.entries.size())
        return false;
    for (const AlignmentDecoder::Segment& segment : found)
        keep(segment, 0);
    return true;
}

// Piece after piece between long pauses, each against the rest of the script, allowed to
// stop after any word: a stretch that cannot be matched leaves its words to the estimate.
void Aligner::pieceAttempt(AlignmentDecoder& decoder) {
    decoder.SetWideBeams(true);
    const std::vector<FrameStretch>& pieces = m_stretches.stretches;
    // Trailing samples that do not fill a whole frame are left out of the last piece's range.
    const int frames = static_cast<int>(m_copy.size() / kDecoderFrameSamples);
    size_t next = 0; // entry of the next word to find
    for (size_t p = 0; p < pieces.size() && next < m_pronounced.entries.size(); ++p) {
        if (cancelled(m_cancel))
            return;
        // Margins stop at the midpoint of the pause, so neighbouring pieces never decode the same
        // frames.
        const int before = p == 0 ? 0 : (pieces[p - 1].last + pieces[p].first) / 2;
        const int after =
            p + 1 == pieces.size() ? frames - 1 : (pieces[p].last + pieces[p + 1].first) / 2;
        const int first = std::max(before, pieces[p].first - kPieceMarginFrames);
        const int last = std::min(after, pieces[p].last + kPieceMarginFrames);
        std::vector<AlignmentDecoder::Segment> found;
        // A piece that cannot be decoded is skipped and leaves next unchanged, so the following
        // piece looks for the same words.
        if (!decoder.SetGrammar(entriesFrom(m_pronounced.entries, next), true) ||
            !decoder.Decode(m_copy.data() + size_t(first) * kDecoderFrameSamples,
                            size_t(last - first + 1) * kDecoderFrameSamples, found))
            continue;
        for (const AlignmentDecoder::Segment& segment : found)
            keep(segment, first);
        // The grammar must start at entry next and may stop after any entry, so the found words
        // are exactly the entries that follow next.
        next += found.size();
    }
}

WordAlignment Aligner::finish(int attempt) {
    WordAlignment result;
    // Checked before any estimate, so a mismatch carries no spans.
    if (!coversTheSpeech()) {
        result.status = kWordsMismatch;
        return result;
    }
    result.status = kWordsAligned;
    result.attempt = attempt;
    std::vector<int> weights;
    for (const WordPronunciation& p : m_pronounced.words)
        weights.push_back(p.phoneCount);
    // Samples of the recording per 10 ms frame; for example, 441 at 44100 Hz.
    const double scale = double(m_rate) / kDecoderRate * kDecoderFrameSamples;
    // Estimates for unfound words are confined to the samples from the first to the last speech
    // stretch.
    const int lowest = static_cast<int>(m_stretches.stretches.front().first * scale);
    const int highest =
        std::min(static_cast<int>((m_stretches.stretches.back().last + 1) * scale) - 1,
                 static_cast<int>(m_count) - 1);
    // Each word's phone count is its weight when unaligned spans are shared out.
    EstimateUnalignedSpans(m_spans, weights, lowest, highest);
    std::vector<SoundSpan> sounds;
    for (const FrameStretch& stretch : m_stretches.stretches)
        sounds.push_back({static_cast<int>(stretch.first * scale),
                          std::min(static_cast<int>((stretch.last + 1) * scale) - 1,
                                   static_cast<int>(m_count) - 1)});
    EndWordsWithTheirSound(m_spans, sounds);
    result.spans = m_spans;
    return result;
}

WordAlignment Aligner::Run() {
    WordAlignment result;
    result.status = PronounceScript(m_words, m_model, m_pronounced);
    if (result.status != kWordsAligned)
        return result;
    // A rate of zero or less is refused before it could divide the duration.
    if (m_rate <= 0 || double(m_count) / m_rate > kMaxAlignSeconds) {
        result.status = kWordsTooLong;
        return result;
    }
    if (cancelled(m_cancel)) {
        result.status = kWordsCancelled;
        return result;
    }
    m_copy = ResampleMono(m_samples, m_count, m_rate, kDecoderRate);
    m_stretches = FindSpeechStretches(m_copy.data(), m_copy.size(), kDecoderRate, kPauseFrames);
    if (!m_stretches.hasSpeech()) {
        result.status = kWordsNoSpeech;
        return result;
    }
    int phones = 0;
    for (const WordPronunciation& p : m_pronounced.words)
        phones += p.phoneCount;
    // Frames are 10 ms. For example, 1201 frames give 12.01 s, which allows 30 * 12.01 + 10 = 370
    // phones.
    const double speechSeconds =
        (m_stretches.stretches.back().last - m_stretches.stretches.front().first + 1) / 100.0;
    if (phones > kMaxPhonesPerSecond * speechSeconds + 10) {
        result.status = kWordsMismatch;
        return result;
    }
    AlignmentDecoder decoder(m_model);
    if (!decoder.Ready()) {
        result.status = kWordsNoModel;
        return result;
    }
    if (!AddPronouncedWords(decoder, m_pronounced)) {
        result.status = kWordsNothingToSay;
        return result;
    }
    m_spans.assign(m_words.size(), WordSpan{});
    m_inWord.assign(m_stretches.sound.size(), false);
    // Normal beams are tried first; attempt is 1 when they succeed and 2 for wide beams.
    for (const bool wide : {false, true}) {
        if (cancelled(m_cancel)) {
            result.status = kWordsCancelled;
            return result;
        }
        if (wholeAttempt(decoder, wide))
            return finish(wide ? 2 : 1);
    }
    // The piece attempt is always followed by finish(3), which may still report a mismatch.
    pieceAttempt(decoder);
    if (cancelled(m_cancel)) {
        result.status = kWordsCancelled;
        return result;
    }
    return finish(3);
}

} // namespace

int PronounceScript(const std::vector<ScriptWord>& words, const SpeechModel& model,
                    PronouncedScript& script) {
    // Reset first, so a failed call leaves an empty script.
    script = PronouncedScript();
    if (words.empty())
        return kWordsNoScript;
    if (!model.Present())
        return kWordsNoModel;
    std::vector<std::vector<Reading>> readings;
    for (const ScriptWord& word : words)
        readings.push_back(SpokenReadings(word.checked));
    // The dictionary is read once, for the words of all readings together.
    const PronouncingEntries dictionary =
        LookUpPronunciations(model.dictionary, DictionaryWordsFor(readings));
    if (!dictionary.read)
        return kWordsNoModel;
    for (size_t i = 0; i < words.size(); ++i) {
        // A word with no alternatives is left out of speakable, so it never enters the grammar.
        script.words.push_back(PronounceReadings(readings[i], dictionary, GuessPhones));
        if (!script.words.back().alternatives.empty())
            script.speakable.push_back(static_cast<int>(i));
    }
    return script.speakable.empty() ? kWordsNothingToSay : kWordsAligned;
}

bool AddPronouncedWords(AlignmentDecoder& decoder, PronouncedScript& script) {
    script.entries.clear();
    script.entryWord.clear();
    for (const int word : script.speakable) {
        std::vector<std::string> names;
        const std::vector<Phones>& alternatives = script.words[word].alternatives;
        for (size_t a = 0; a < alternatives.size(); ++a) {
            // An alternative the decoder refuses is dropped, and a word with none left gets no
            // entry, so entries can be fewer than speakable.
            if (decoder.AddWord(entryName(word, a), alternatives[a]))
                names.push_back(entryName(word, a));
        }
        if (!names.empty()) {
            script.entries.push_back(names);
            script.entryWord.push_back(word);
        }
    }
    return !script.entries.empty();
}

int EntryNameWord(const std::string& name) {
    // Skips the 'w'; atoi stops at the '.', so "w12.1" gives 12.
    return std::atoi(name.c_str() + 1);
}

WordAlignment AlignWords(const std::vector<ScriptWord>& words, const std::int16_t* samples,
                         size_t count, int sampleRate, const SpeechModel& model,
                         const std::atomic<bool>* cancel) {
    return Aligner(words, samples, count, sampleRate, model, cancel).Run();
}
