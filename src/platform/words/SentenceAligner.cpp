/*
 * Aligns sentences with one SentenceSearch per call. Run pronounces the words of every sentence as
 * one script, loads them into a wide-beam decoder and cuts the recording at pauses. alignPiece
 * then decodes only the WAV stretch around each piece against a window of grammar entries starting
 * at m_next. When the result passes plausible, it stores the word times and advances m_next.
 * Because m_next and m_timed carry over from piece to piece, pieces must be handled in order. At
 * the end, timedSentences turns the found words into sentence times that never run backwards.
 */
#include "platform/words/SentenceAligner.h"

#include <algorithm>
#include <cmath>

#include "core/phrase/ShiftJis.h"
#include "core/sentences/PauseSentences.h"
#include "core/sentences/WavPieces.h"
#include "core/wave/Resample.h"
#include "core/words/ScriptWords.h"
#include "platform/words/AlignmentDecoder.h"
#include "platform/words/WordAligner.h"

namespace {

const double kPieceMargin = 0.2;      // seconds of the surroundings decoded with a piece
const double kFastestWords = 5.0;     // words a second: how far ahead a piece may reach
const int kWindowSlack = 25;          // words more, for pieces whose words were not found
const double kMinCovered = 0.5;       // share of a piece's sound its words must cover
// For example, a 3-phone word may span up to max(40, 90) = 90 frames (0.9 s), and a 1-phone word
// up to 40.
const int kMaxFramesPerPhone = 30;    // a word longer than this a phone is not speech
const int kShortestWordFrames = 40;   // ... unless it is shorter than this
const double kMinFoundShare = 0.5;    // of the words: fewer found means another text
const double kSecondsPerPhone = 0.08; // for the words at a sentence's edges not found

// Times in seconds of the recording; they are meaningful only when found is true.
struct TimedWord {
    bool found = false;
    double start = 0.0;
    double end = 0.0;
};

// The words of all sentences in one list, with the sentence each belongs to.
std::vector<ScriptWord> wordsOf(const SentenceList& sentences, std::vector<int>& sentenceOf) {
    std::vector<ScriptWord> words;
    for (size_t s = 0; s < sentences.size(); ++s) {
        // Each word is pushed together with its sentence index, so sentenceOf[i] is the sentence
        // of word i and a sentence's words stay consecutive.
        for (ScriptWord& word : ScriptWordsOf(Utf8ToShiftJis(sentences[s].text))) {
            words.push_back(std::move(word));
            sentenceOf.push_back(static_cast<int>(s));
        }
    }
    return words;
}

// Holds references to the sentences and the overview, so both must outlive Run; AlignSentences
// keeps them alive for the whole call.
class SentenceSearch {
public:
    SentenceSearch(const SentenceList& sentences, const RecordingOverview& overview,
                   const std::atomic<bool>* cancel)
        : m_sentences(sentences), m_overview(overview), m_cancel(cancel) {}
    SentenceAlignment Run(const std::string& wavPath, const SpeechModel& model,
                          const std::function<void(int)>& progress);

private:
    bool cancelled() const { return m_cancel != nullptr && m_cancel->load(); }
    void alignPiece(AlignmentDecoder& decoder, const SentenceList& pieces, size_t p);
    bool plausible(const std::vector<AlignmentDecoder::Segment>& found, double pieceSeconds) const;
    int phonesOf(size_t firstWord, size_t endWord) const;
    SentenceList timedSentences(std::vector<bool>& fromWords) const;

    const SentenceList& m_sentences;
    const RecordingOverview& m_overview;
    const std::atomic<bool>* m_cancel;
    WavPieces m_wav;
    std::vector<int> m_sentenceOf; // per word
    PronouncedScript m_script;
    std::vector<int> m_entryOf; // per word: its grammar entry, -1 for none
    std::vector<TimedWord> m_timed;
    // An index into m_script.entries, not into the words. Every window starts here.
    size_t m_next = 0; // the entry after the last word found
    // Seconds of pieces left unmatched, plus pieces that come after the text's end.
    double m_skipped = 0.0;
};

bool SentenceSearch::plausible(const std::vector<AlignmentDecoder::Segment>& found,
                               double pieceSeconds) const {
    if (found.empty())
        return false;
    int covered = 0;
    for (const AlignmentDecoder::Segment& segment : found) {
        const int frames = segment.lastFrame - segment.firstFrame + 1;
        // Names come from the grammar, so EntryNameWord gives the word's index into
        // m_script.words.
        const int phones = m_script.words[EntryNameWord(segment.name)].phoneCount;
        if (frames > std::max(kShortestWordFrames, phones * kMaxFramesPerPhone))
            return false; // a word drawn over a tone or music
        covered += frames;
    }
    // Frames are 10 ms, so pieceSeconds * 100 is the piece's length in frames. For example, a 4 s
    // piece needs 200 frames inside words; the margins are not counted in the piece's length.
    return covered >= kMinCovered * pieceSeconds * 100.0;
}

void SentenceSearch::alignPiece(AlignmentDecoder& decoder, const SentenceList& pieces, size_t p) {
    const Sentence& piece = pieces[p];
    // Neighbouring margins stop at the midpoint of the pause. For example, if the previous piece
    // ends at 10.0 and this one starts at 10.3, before is 10.15 and from = max(10.15, 10.1) =
    // 10.15.
    const double before = p == 0 ? 0.0 : (pieces[p - 1].end + piece.start) / 2;
    const double after =
        p + 1 == pieces.size() ? m_overview.Seconds() : (piece.end + pieces[p + 1].start) / 2;
    const double from = std::max(before, piece.start - kPieceMargin);
    const double to = std::min(after, piece.end + kPieceMargin);
    const int rate = m_wav.SampleRate();
    const std::int64_t first = std::llround(from * rate);
    const std::vector<std::int16_t> sound = m_wav.Read(first, std::llround(to * rate) - first);
    const std::vector<std::int16_t> copy =
        ResampleMono(sound.data(), sound.size(), rate, kDecoderRate);
    // For example, a 3.2 s piece gives ceil(16) = 16 entries plus 25 of slack, so the window holds
    // up to 41 entries from m_next, cut at the script's end.
    const size_t reach = static_cast<size_t>(std::ceil((piece.end - piece.start) * kFastestWords));
    const size_t end = std::min(m_script.entries.size(), m_next + reach + kWindowSlack);
    const std::vector<std::vector<std::string>> window(m_script.entries.begin() + m_next,
                                                       m_script.entries.begin() + end);
    // The piece begins with the next word, or (words before it missed, or text the
    // recording leaves out) with any word of the window.
    std::vector<AlignmentDecoder::Segment> found;
    bool matched = false;
    // The first attempt must begin at the window's first entry; the second may begin at any entry.
    // Both may stop after any word.
    for (const bool anyStart : {false, true}) {
        matched = decoder.SetGrammar(window, true, anyStart) &&
                  decoder.Decode(copy.data(), copy.size(), found) &&
                  plausible(found, piece.end - piece.start);
        if (matched)
            break;
    }
    if (!matched) {
        // The piece's words stay unfound and m_next is unchanged, so the next piece gets the same
        // window start.
        m_skipped += piece.end - piece.start;
        return;
    }
    // Frames count from the decoded stretch, which begins at sample first, not at piece.start. For
    // example, with from = 10.15, frame 12 starts at 10.27; lastFrame + 1 makes the end exclusive.
    const double start = double(first) / rate;
    for (const AlignmentDecoder::Segment& segment : found) {
        const int word = EntryNameWord(segment.name);
        m_timed[word] = TimedWord{true, start + segment.firstFrame * 0.01,
                                  start + (segment.lastFrame + 1) * 0.01};
        // The max keeps m_next from moving back. A found word always has an entry, because only
        // entries are in the grammar.
        m_next = std::max(m_next, size_t(m_entryOf[word]) + 1);
    }
}

// Counts the phones of words [firstWord, endWord).
int SentenceSearch::phonesOf(size_t firstWord, size_t endWord) const {
    int phones = 0;
    for (size_t w = firstWord; w < endWord; ++w)
        phones += m_script.words[w].phoneCount;
    return phones;
}

// Each sentence from its first to its last word found, widened by the phones of the words at
// its edges not found; a sentence with none keeps its estimate, inside its neighbours.
SentenceList SentenceSearch::timedSentences(std::vector<bool>& fromWords) const {
    SentenceList result = m_sentences;
    fromWords.assign(result.size(), false);
    size_t w = 0;
    for (size_t s = 0; s < result.size(); ++s) {
        const size_t begin = w;
        // Walks over sentence s's consecutive words. A sentence with no words leaves begin == w.
        while (w < m_sentenceOf.size() && m_sentenceOf[w] == int(s))
            ++w;
        size_t firstFound = w, lastFound = w;
        for (size_t i = begin; i < w; ++i) {
            if (!m_timed[i].found)
                continue;
            if (firstFound == w)
                firstFound = i;
            lastFound = i;
        }
        // No word found: the sentence keeps its estimated times.
        if (firstFound == w)
            continue;
        fromWords[s] = true;
        // For example, if unfound leading words total 5 phones and the first found word starts at
        // 12.0, the sentence starts at 12.0 - 0.4 = 11.6.
        result[s].start =
            m_timed[firstFound].start - phonesOf(begin, firstFound) * kSecondsPerPhone;
        result[s].end = m_timed[lastFound].end + phonesOf(lastFound + 1, w) * kSecondsPerPhone;
    }
    double previousEnd = 0.0;
    for (Sentence& sentence : result) {
        // Each start is raised to the previous end, and each end to its start. Estimated sentences
        // therefore sit after their neighbours, widened edges are trimmed, and a sentence may end
        // up with zero length.
        sentence.start = std::max(sentence.start, previousEnd);
        sentence.end = std::max(sentence.end, sentence.start);
        previousEnd = sentence.end;
    }
    return result;
}

SentenceAlignment SentenceSearch::Run(const std::string& wavPath, const SpeechModel& model,
                                      const std::function<void(int)>& progress) {
    SentenceAlignment result;
    const std::vector<ScriptWord> words = wordsOf(m_sentences, m_sentenceOf);
    result.status = PronounceScript(words, model, m_script);
    if (result.status != kWordsAligned)
        return result;
    if (!m_wav.Open(wavPath)) {
        result.status = kWordsFailed;
        return result;
    }
    AlignmentDecoder decoder(model);
    if (!decoder.Ready() || !AddPronouncedWords(decoder, m_script)) {
        result.status = decoder.Ready() ? kWordsNothingToSay : kWordsNoModel;
        return result;
    }
    // Wide beams for every piece, since each piece is decoded once per grammar attempt.
    decoder.SetWideBeams(true);
    m_entryOf.assign(words.size(), -1);
    // Inverse of entryWord; words that got no grammar entry keep -1.
    for (size_t e = 0; e < m_script.entryWord.size(); ++e)
        m_entryOf[m_script.entryWord[e]] = static_cast<int>(e);
    m_timed.assign(words.size(), TimedWord{});
    const SentenceList pieces = CutAtPauses(m_overview);
    if (pieces.empty()) {
        result.status = kWordsNoSpeech;
        return result;
    }
    for (size_t p = 0; p < pieces.size(); ++p) {
        if (cancelled()) {
            result.status = kWordsCancelled;
            return result;
        }
        // Once every entry is found, the remaining pieces are counted as skipped without decoding.
        if (m_next < m_script.entries.size())
            alignPiece(decoder, pieces, p);
        else
            m_skipped += pieces[p].end - pieces[p].start; // after the text's end
        if (progress)
            progress(static_cast<int>(100 * (p + 1) / pieces.size()));
    }
    const long found = std::count_if(m_timed.begin(), m_timed.end(),
                                     [](const TimedWord& word) { return word.found; });
    // Measured against the entry count. For example, 100 entries need at least 50 words found.
    if (found < kMinFoundShare * m_script.entries.size()) {
        result.status = kWordsMismatch;
        return result;
    }
    result.sentences = timedSentences(result.fromWords);
    result.timedSentences = int(std::count(result.fromWords.begin(), result.fromWords.end(), true));
    result.skippedSeconds = m_skipped;
    return result;
}

} // namespace

SentenceAlignment AlignSentences(const SentenceList& sentences, const std::string& wavPath,
                                 const RecordingOverview& overview, const SpeechModel& model,
                                 const std::function<void(int percent)>& progress,
                                 const std::atomic<bool>* cancel) {
    return SentenceSearch(sentences, overview, cancel).Run(wavPath, model, progress);
}
