// Per-word departures of a shadowing attempt from the model, and their log lines.
#include "core/shadowing/ShadowWordFeedback.h"

#include <algorithm>
#include <cmath>

#include "core/phrase/Dictation.h"
#include "core/phrase/ShiftJis.h"
#include "core/words/WordStrip.h"

namespace {

// NaN marks an entry with no value.
bool bothValues(double a, double b) {
    return !std::isnan(a) && !std::isnan(b);
}

// The model entries a word covers, clamped to the curve: [first, last], empty when last < first.
struct EntryRange {
    int first;
    int last;
};

// Takes the whole entries inside the word's fractional range. Example: first 2.3 and last 5.8 on a
// 10-entry curve give entries 3 to 5.
EntryRange entriesOf(const WordOnCurve& word, int count) {
    return {std::max(0, static_cast<int>(std::ceil(word.first))),
            std::min(count - 1, static_cast<int>(std::floor(word.last)))};
}

// The median of learner minus model over the entries where both have a pitch: the offset the
// whole attempt has, which no single word is blamed for.
double pitchOffset(const ShadowCurves& curves) {
    std::vector<double> differences;
    for (size_t i = 0; i < curves.modelSemitones.size(); ++i) {
        if (bothValues(curves.modelSemitones[i], curves.learnerSemitones[i])) {
            differences.push_back(curves.learnerSemitones[i] - curves.modelSemitones[i]);
        }
    }
    if (differences.empty()) {
        return 0.0;
    }
    // This gives the upper median for an even count. Example: {1, 3, 5, 7} yields index 2, which
    // is 5.
    std::nth_element(differences.begin(), differences.begin() + differences.size() / 2,
                     differences.end());
    return differences[differences.size() / 2];
}

// The departure is the root mean square of learner - model - offset over entries where both have a
// value; the direction is the sign of the sum. Example: the differences 2, 3, -1 give sqrt(14/3) ≈
// 2.16 semitones, which is named, with direction +1.
bool pitchDeparture(const ShadowCurves& curves, const WordOnCurve& word, double offset,
                    WordDeparture& departure) {
    const EntryRange range = entriesOf(word, static_cast<int>(curves.modelSemitones.size()));
    double sum = 0.0, squares = 0.0;
    int frames = 0;
    for (int i = range.first; i <= range.last; ++i) {
        const double model = curves.modelSemitones[size_t(i)];
        const double learner = curves.learnerSemitones[size_t(i)];
        if (bothValues(model, learner)) {
            const double d = learner - model - offset;
            sum += d;
            squares += d * d;
            ++frames;
        }
    }
    // With too few frames, departure is left as it was.
    if (frames < kWordMinFrames) {
        return false;
    }
    departure = {word.word, std::sqrt(squares / frames), sum >= 0.0 ? 1 : -1};
    return departure.amount >= kWordPitchDepartureSemitones;
}

// The learner frames the path pairs with model frames [first, last] of the model's span.
struct PathStretch {
    int modelFrames = 0;
    int learnerFirst = 0;
    int learnerLast = -1;
};

// learnerFirst and learnerLast come from the first and last in-range steps in path order.
// modelFrames counts changes of step.model, so consecutive steps on one model frame count once.
// learnerLast stays -1 when no step falls in range.
PathStretch stretchOf(const std::vector<PathStep>& path, int first, int last) {
    PathStretch stretch;
    int previousModel = -1;
    for (const PathStep& step : path) {
        if (step.model < first || step.model > last) {
            continue;
        }
        if (stretch.learnerLast < 0) {
            stretch.learnerFirst = step.learner;
        }
        stretch.learnerLast = step.learner;
        if (step.model != previousModel) {
            ++stretch.modelFrames;
            previousModel = step.model;
        }
    }
    return stretch;
}

bool lengthDeparture(const ShadowComparison& comparison, const WordOnCurve& word, double tempo,
                     WordDeparture& departure) {
    // Subtracting the model span's first frame turns curve entries into the path's model indices.
    const int spanFirst = comparison.model.first;
    const EntryRange range =
        entriesOf(word, static_cast<int>(comparison.curves.modelSemitones.size()));
    const PathStretch stretch =
        stretchOf(comparison.path, range.first - spanFirst, range.last - spanFirst);
    if (stretch.modelFrames < kWordMinFrames) {
        return false;
    }
    // The learner frames spanned are divided by what the attempt's tempo predicts. Example: 6
    // model frames at tempo 1.2 predict 7.2. A stretch of 12 learner frames gives a factor of
    // about 1.67, whose log (0.51) is at least log 1.6 (0.47), so the word is named as longer.
    const double factor =
        (stretch.learnerLast - stretch.learnerFirst + 1) / (stretch.modelFrames * tempo);
    departure = {word.word, std::fabs(std::log(factor)), factor >= 1.0 ? 1 : -1};
    return departure.amount >= std::log(kWordLengthDepartureFactor);
}

// Learner frames per model frame over the whole path.
double tempoOf(const std::vector<PathStep>& path) {
    // Only the first and last steps are read, so the path must be non-empty. Example: model frames
    // 0 to 99 paired with learner frames 0 to 119 give a tempo of 1.2.
    const double model = path.back().model - path.front().model + 1;
    const double learner = path.back().learner - path.front().learner + 1;
    return learner / model;
}

void keepLargest(std::vector<WordDeparture>& departures) {
    // The stable sort keeps word order among equal amounts before the list is cut to
    // kMostWordsNamed.
    std::stable_sort(
        departures.begin(), departures.end(),
        [](const WordDeparture& a, const WordDeparture& b) { return a.amount > b.amount; });
    if (departures.size() > size_t(kMostWordsNamed)) {
        departures.resize(kMostWordsNamed);
    }
}

std::string joinedNames(const std::vector<WordDeparture>& departures,
                        const std::vector<std::string>& names, const char* up, const char* down) {
    std::string text;
    for (const WordDeparture& departure : departures) {
        // A word index with no name is skipped.
        if (departure.word < 0 || departure.word >= static_cast<int>(names.size())) {
            continue;
        }
        text += (text.empty() ? "" : ", ") + names[size_t(departure.word)] +
                (departure.direction > 0 ? up : down);
    }
    return text;
}

} // namespace

WordFeedback FindWordDepartures(const ShadowComparison& comparison,
                                const std::vector<WordOnCurve>& words) {
    WordFeedback feedback;
    const ShadowCurves& curves = comparison.curves;
    // tempoOf reads the path's ends, and the curves are indexed together, so an unscored
    // comparison, an empty path or unequal curves give no feedback.
    if (comparison.status != kShadowScored || comparison.path.empty() ||
        curves.learnerSemitones.size() != curves.modelSemitones.size()) {
        return feedback;
    }
    const double offset = pitchOffset(curves);
    const double tempo = tempoOf(comparison.path);
    // One word can appear in both the pitch list and the length list.
    for (const WordOnCurve& word : words) {
        WordDeparture departure;
        if (pitchDeparture(curves, word, offset, departure)) {
            feedback.pitch.push_back(departure);
        }
        if (lengthDeparture(comparison, word, tempo, departure)) {
            feedback.length.push_back(departure);
        }
    }
    keepLargest(feedback.pitch);
    keepLargest(feedback.length);
    return feedback;
}

std::vector<std::string> WordFeedbackLines(const WordFeedback& feedback,
                                           const std::vector<std::string>& names) {
    std::vector<std::string> lines;
    const std::string pitch = joinedNames(feedback.pitch, names, " ↑", " ↓");
    if (!pitch.empty()) {
        lines.push_back("抑揚のずれが大きい語: " + pitch);
    }
    const std::string length = joinedNames(feedback.length, names, " (長い)", " (短い)");
    if (!length.empty()) {
        lines.push_back("長さのずれが大きい語: " + length);
    }
    return lines;
}

std::vector<std::string> WordFeedbackNames(const std::vector<ScriptWord>& words, bool byNumber) {
    std::vector<std::string> names;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string bare = NormaliseWord(words[i].written); // no stops or quotes
        // The numbers count from 1. A word that normalises to nothing falls back to its number.
        names.push_back(byNumber || bare.empty() ? std::to_string(i + 1) + " 語目"
                                                 : ShiftJisToUtf8(bare));
    }
    return names;
}

std::vector<std::string> ShadowWordLines(const ShadowComparison& comparison,
                                         const std::vector<WordSpan>& spans, int firstFrame,
                                         int interval, int frameLength,
                                         const std::vector<std::string>& names) {
    const int count = static_cast<int>(comparison.curves.modelSemitones.size());
    // Fewer than two entries, an unscored comparison, or spans and names of different counts give
    // no lines.
    if (comparison.status != kShadowScored || count < 2 || spans.size() != names.size()) {
        return {};
    }
    std::vector<WordOnCurve> words;
    // Each mark's index and last become the word's fractional first and last entries on the
    // model's curve.
    for (const WordMark& mark : WordMarksOnCurve(spans, firstFrame, count, interval, frameLength)) {
        words.push_back({mark.word, mark.index, mark.last});
    }
    return WordFeedbackLines(FindWordDepartures(comparison, words), names);
}
