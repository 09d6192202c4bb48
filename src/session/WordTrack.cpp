// The words of the recording: their alignment on the job, what the strip and the comparison
// show of them, and the samples of the word-by-word commands.
#include "session/WordTrack.h"

#include <utility>

#include "core/phrase/Dictation.h"
#include "core/phrase/ShiftJis.h"
#include "core/shadowing/ShadowWordFeedback.h"
#include "platform/words/WordAligner.h"

namespace {

// Used as the message whenever a word command needs spans and has none. In Missed it is also used
// when the spans do not number one per checked word.
const char kNoWordPositions[] = "語の位置がわからないため、語ごとに再生できません。";

// Converts each Shift_JIS text to UTF-8 in the same order, so entry i of the result still belongs
// to word i.
std::vector<std::string> utf8Of(const std::vector<std::string>& sjis) {
    std::vector<std::string> texts;
    texts.reserve(sjis.size());
    for (const std::string& text : sjis)
        texts.push_back(ShiftJisToUtf8(text));
    return texts;
}

} // namespace

WordTrack::WordTrack(WordTrackView& view, HandBack handBack, SpeechModel model)
    : m_view(view), m_model(std::move(model)), m_job(std::move(handBack)) {}

void WordTrack::Start(const std::string& script, std::vector<std::int16_t> samples, int rate) {
    // Cancel comes first so an older job's result can no longer reach Finish, and the old spans
    // are never shown against the new script's words.
    Cancel();
    // The words are replaced even when the script is empty or the model is missing, so HasSpans
    // stays false until this script's own alignment arrives.
    m_words = ScriptWordsOf(script);
    if (m_words.empty())
        return; // no script: the recording shows no words
    if (!m_model.Present()) {
        ReportNoModel();
        return;
    }
    // The worker gets copies of the words and the model and takes ownership of samples, so it
    // touches no member; only the finish callback, run through the HandBack, uses this.
    m_job.Start<WordAlignment>(
        [words = m_words, samples = std::move(samples), rate,
         model = m_model](const BackgroundJob::Context& context) {
            // The job's cancel flag is passed on so the alignment can stop once Cancel or a later
            // Start drops the job.
            return AlignWords(words, samples.data(), samples.size(), rate, model,
                              context.CancelFlag());
        },
        [this](WordAlignment& alignment) { Finish(alignment); });
}

// Only the spans and the chosen range go; the check and the strip text stay. Show then sends empty
// strip and comparison vectors because HasSpans is false.
void WordTrack::Cancel() {
    m_job.Cancel();
    m_spans.clear();
    m_range = WordRange{};
    Show();
}

void WordTrack::Forget() {
    m_matched.clear(); // the check was of the recording before
    // The strip drops back to no text only if it was showing the check that was just forgotten;
    // other strip modes remain.
    if (m_stripText == kStripCheckedWords)
        m_stripText = kStripNoText;
    Cancel();
}

// A cancelled result is dropped without a line, and a missing model goes through the once-only
// report. Any other status is logged with its span count, but only kWordsAligned replaces the
// spans, which stay empty as Cancel left them.
void WordTrack::Finish(const WordAlignment& alignment) {
    if (alignment.status == kWordsCancelled)
        return;
    if (alignment.status == kWordsNoModel) {
        ReportNoModel();
        return;
    }
    m_view.Log(WordAlignMessage(alignment.status, static_cast<int>(alignment.spans.size())));
    if (alignment.status != kWordsAligned)
        return;
    m_spans = alignment.spans;
    Show();
}

void WordTrack::ReportNoModel() {
    if (!m_noModelReported)
        m_view.Log(WordAlignMessage(kWordsNoModel, 0));
    // The flag is set after the first line, so a Start that finds no model and a job that reports
    // kWordsNoModel log one line between them.
    m_noModelReported = true;
}

void WordTrack::SetStripText(WordStripText text) {
    m_stripText = text;
    Show();
}

void WordTrack::ShowCheck(std::vector<bool> matched) {
    // The flags are kept even when their count differs from the word count; Show then shows no
    // text instead of the check, and Missed refuses.
    m_matched = std::move(matched);
    SetStripText(kStripCheckedWords);
}

void WordTrack::SetComparisonCurve(int count, CurvePlace place) {
    m_curveCount = count;
    m_curvePlace = place;
    Show();
}

// The strip's boxes say what the strip text allows (nothing while a check is asked for and
// none was made); the comparison's marks name the words while the script may be shown.
void WordTrack::Show() {
    // Spans must be one per word, otherwise both views get empty vectors, which they read as none.
    if (!HasSpans()) {
        m_view.ShowWordStrip({}, {}, {});
        m_view.ShowComparisonWords({}, {});
        return;
    }
    // The check is shown only with one flag per word; asking for it without such a check falls
    // back to no text. For example, 5 words and 4 flags give kStripNoText and no box is marked
    // missed.
    const bool checked = m_stripText == kStripCheckedWords && m_matched.size() == m_words.size();
    const WordStripText text =
        checked || m_stripText != kStripCheckedWords ? m_stripText : kStripNoText;
    std::vector<bool> missed(m_words.size(), false);
    // The checked test in the loop condition leaves every entry false when no valid check exists.
    for (size_t i = 0; checked && i < missed.size(); ++i)
        missed[i] = !m_matched[i];
    m_view.ShowWordStrip(m_spans, utf8Of(WordBoxTexts(m_words, text, m_matched)), missed);

    std::vector<double> indices;
    std::vector<std::string> words;
    // The curve's marks use the script's texts whenever the strip shows any text, so a strip that
    // shows the check still names the words by the script on the comparison.
    if (m_curveCount >= 2) {
        const std::vector<std::string> texts = utf8Of(WordBoxTexts(
            m_words, m_stripText == kStripNoText ? kStripNoText : kStripScriptWords, {}));
        for (const WordMark& mark : MarksOnCurve(m_curveCount, m_curvePlace)) {
            indices.push_back(mark.index);
            words.push_back(texts[mark.word]);
        }
    }
    m_view.ShowComparisonWords(indices, words);
}

std::vector<WordMark> WordTrack::MarksOnCurve(int count, CurvePlace place) const {
    // Together with place's frame geometry and the entry count, WordMarksOnCurve turns the spans
    // into fractional curve entries.
    return WordMarksOnCurve(m_spans, place.firstFrame, count, place.interval, place.frameLength);
}

// The chosen range counts as still playing only when it has samples and they equal playRange
// exactly; a play range the user moved or resized makes the commands start afresh.
bool WordTrack::RangeIsPlayRange(SampleRange playRange) const {
    const SampleRange samples = SamplesOfWords(m_spans, m_range);
    return samples.length > 0 && samples.start == playRange.start &&
           samples.length == playRange.length;
}

// Makes range the word range when it has samples.
SampleRange WordTrack::Choose(WordRange range) {
    // A range without samples, such as any range while spans are empty, leaves m_range unchanged;
    // the empty SampleRange tells the caller nothing plays.
    const SampleRange samples = SamplesOfWords(m_spans, range);
    if (samples.length > 0)
        m_range = range;
    return samples;
}

SampleRange WordTrack::ClickedWord(int word, bool extend, SampleRange playRange) {
    // An index outside the spans, which covers any click while none are aligned, plays nothing and
    // keeps m_range.
    if (word < 0 || word >= static_cast<int>(m_spans.size()))
        return {};
    // Extending continues from m_range only while that range is what plays; otherwise
    // ExtendWordRange starts from an empty range.
    const WordRange anchor = extend && RangeIsPlayRange(playRange) ? m_range : WordRange{};
    return Choose(ExtendWordRange(anchor, word));
}

WordPlay WordTrack::NextWord(SampleRange playRange) {
    return Step(NextWordRange, playRange);
}

WordPlay WordTrack::PreviousWord(SampleRange playRange) {
    return Step(PreviousWordRange, playRange);
}

WordPlay WordTrack::Step(WordRange (*step)(WordRange, int), SampleRange playRange) {
    // Only an empty span list gives a message; otherwise the line is empty even when Choose finds
    // no samples.
    if (m_spans.empty())
        return {{}, kNoWordPositions};
    const WordRange current = RangeIsPlayRange(playRange) ? m_range : WordRange{};
    return {Choose(step(current, static_cast<int>(m_spans.size()))), ""};
}

int WordTrack::WordAtSample(int sample) const {
    // The :: prefix calls the free function over the spans, not this member.
    return ::WordAtSample(m_spans, sample);
}

// The refusals come in order: no valid check, then nothing missed, then no positions. So "nothing
// missed" is said even without spans. For example, flags {1,0,1,1,0,1} with 6 spans give words
// {1,4} and a line counting 2.
MissedWords WordTrack::Missed() const {
    MissedWords missed;
    if (m_matched.empty() || m_matched.size() != m_words.size() ||
        m_stripText != kStripCheckedWords) {
        missed.line = "先に書き取りを確認してください。";
        return missed;
    }
    std::vector<int> words;
    for (size_t i = 0; i < m_matched.size(); ++i) {
        if (!m_matched[i])
            words.push_back(static_cast<int>(i));
    }
    if (words.empty()) {
        missed.line = "聞き逃した語はありません。";
        return missed;
    }
    // Here m_matched has one flag per word, so this comparison fails exactly when HasSpans would.
    if (m_spans.size() != m_matched.size()) {
        missed.line = kNoWordPositions;
        return missed;
    }
    missed.line = "聞き逃した語を再生します。(" + std::to_string(words.size()) + " 語)";
    missed.words = std::move(words);
    return missed;
}

std::vector<std::int16_t> WordTrack::MissedWordsSound(const std::int16_t* samples, int count,
                                                      int rate, int speedPercent) const {
    // Missed() is recomputed, so any refusal passes an empty word list.
    return ::MissedWordsSound(samples, count, rate, m_spans, Missed().words, speedPercent);
}

std::vector<std::string> WordTrack::FeedbackLines(const ShadowComparison& comparison,
                                                  CurvePlace place) const {
    // Without one span per word there are no lines, since the feedback locates each word by its
    // span.
    if (!HasSpans())
        return {};
    return ShadowWordLines(comparison, m_spans, place.firstFrame, place.interval,
                           place.frameLength, WordFeedbackNames(m_words, m_stripText == kStripNoText));
}
