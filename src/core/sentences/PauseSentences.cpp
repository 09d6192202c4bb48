#include "core/sentences/PauseSentences.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const double kFloorAbove = 12.0;  // dB above the quiet floor that speech reaches at least
const double kBelowLoud = 40.0;   // dB under the loud level that is still speech
const double kLoudSpan = 20.0;    // dB under the loud level that is always speech
const double kShortestRun = 0.05; // seconds: shorter bursts are clicks
const double kSlowestRate = 4.0;  // characters per second of speech a transcript may have
const double kFastestRate = 40.0;
const double kShortPausePenalty = 0.3; // seconds squared times seconds: prefers long pauses
const int kBandGaps = 120;             // pauses either side of a boundary's place considered

float percentile(std::vector<float> levels, double fraction) {
    const size_t at = static_cast<size_t>(fraction * (levels.size() - 1));
    std::nth_element(levels.begin(), levels.begin() + at, levels.end());
    return levels[at];
}

double speechThreshold(const RecordingOverview& overview, bool& anySpeech) {
    const float floor = percentile(overview.levels, 0.10);
    const float loud = percentile(overview.levels, 0.95);
    // Never above what most of the loud part reaches: a recording with hardly a pause has
    // its quiet percentile inside the speech.
    const double threshold =
        std::min(std::max(floor + kFloorAbove, loud - kBelowLoud), loud - kLoudSpan);
    anySpeech = loud > kSilentDbfs + kFloorAbove;
    return threshold;
}

Sentence pieceOf(const std::vector<SpeechRun>& runs, size_t first, size_t last) {
    return Sentence{runs[first].start, runs[last].end, std::string()};
}

// A piece with no pause to cut at is cut into equal parts of at most kLongestPiece.
void addSplit(SentenceList& pieces, const Sentence& piece) {
    const double length = piece.end - piece.start;
    const int parts = std::max(1, static_cast<int>(std::ceil(length / kLongestPiece)));
    for (int i = 0; i < parts; ++i)
        pieces.push_back(Sentence{piece.start + length * i / parts,
                                  piece.start + length * (i + 1) / parts, std::string()});
}

} // namespace

std::vector<SpeechRun> FindSpeechRuns(const RecordingOverview& overview) {
    std::vector<SpeechRun> runs;
    if (overview.levels.empty())
        return runs;
    bool anySpeech = false;
    const double threshold = speechThreshold(overview, anySpeech);
    if (!anySpeech)
        return runs;
    const double end = overview.Seconds();
    size_t i = 0;
    while (i < overview.levels.size()) {
        if (overview.levels[i] < threshold) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < overview.levels.size() && overview.levels[j] >= threshold)
            ++j;
        SpeechRun run{i * kLevelStep, std::min(end, j * kLevelStep)};
        if (!runs.empty() && run.start - runs.back().end < kWordGap)
            runs.back().end = run.end;
        else
            runs.push_back(run);
        i = j;
    }
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [](const SpeechRun& r) { return r.end - r.start < kShortestRun; }),
               runs.end());
    return runs;
}

SentenceList CutAtPauses(const RecordingOverview& overview) {
    const std::vector<SpeechRun> runs = FindSpeechRuns(overview);
    SentenceList pieces;
    size_t i = 0;
    while (i < runs.size()) {
        const double start = runs[i].start;
        size_t best = runs.size(); // the longest pause after kShortestPiece so far
        double bestGap = 0.0;
        size_t last = i;
        for (;; ++last) {
            if (last + 1 == runs.size())
                break;
            const double length = runs[last].end - start;
            const double gap = runs[last + 1].start - runs[last].end;
            if (length >= kShortestPiece && gap >= kSentencePause)
                break;
            if (runs[last + 1].end - start > kLongestPiece) {
                if (best < runs.size())
                    last = best;
                break;
            }
            if (length >= kShortestPiece && gap > bestGap) {
                best = last;
                bestGap = gap;
            }
        }
        addSplit(pieces, pieceOf(runs, i, last));
        i = last + 1;
    }
    return pieces;
}

int SpreadTranscript(const std::vector<std::string>& texts, const RecordingOverview& overview,
                     SentenceList& sentences) {
    sentences.clear();
    const std::vector<SpeechRun> runs = FindSpeechRuns(overview);
    if (runs.empty() || texts.empty())
        return kSpreadTooFewPauses;
    const size_t gaps = runs.size() - 1;
    const size_t bounds = texts.size() - 1;
    // Speech time before each pause, and the characters before each sentence end.
    std::vector<double> spoken(runs.size());
    double total = 0.0;
    for (size_t g = 0; g < runs.size(); ++g) {
        total += runs[g].end - runs[g].start;
        spoken[g] = total;
    }
    std::vector<double> chars(texts.size());
    double allChars = 0.0;
    for (size_t b = 0; b < texts.size(); ++b) {
        allChars += static_cast<double>(texts[b].size());
        chars[b] = allChars;
    }
    const double rate = allChars / total;
    if (rate < kSlowestRate || rate > kFastestRate)
        return kSpreadRateMismatch;
    if (gaps < bounds)
        return kSpreadTooFewPauses;

    // Dynamic programming over a band of pauses around each boundary's expected place.
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<size_t> lo(bounds), hi(bounds);
    std::vector<std::vector<double>> cost(bounds);
    std::vector<std::vector<size_t>> from(bounds);
    for (size_t b = 0; b < bounds; ++b) {
        const double target = total * chars[b] / allChars;
        const size_t near = static_cast<size_t>(
            std::lower_bound(spoken.begin(), spoken.begin() + gaps, target) - spoken.begin());
        lo[b] = std::max(b, near > size_t(kBandGaps) ? near - kBandGaps : 0);
        hi[b] = std::min(gaps - (bounds - b), near + kBandGaps); // room for the ones after
        if (lo[b] > hi[b])
            lo[b] = hi[b];
        cost[b].assign(hi[b] - lo[b] + 1, inf);
        from[b].assign(hi[b] - lo[b] + 1, 0);
        double bestBefore = b == 0 ? 0.0 : inf;
        size_t bestAt = 0;
        size_t p = b == 0 ? 0 : lo[b - 1];
        for (size_t g = lo[b]; g <= hi[b]; ++g) {
            // The best previous boundary at a pause before g.
            while (b > 0 && p <= hi[b - 1] && p < g) {
                if (cost[b - 1][p - lo[b - 1]] < bestBefore) {
                    bestBefore = cost[b - 1][p - lo[b - 1]];
                    bestAt = p;
                }
                ++p;
            }
            if (bestBefore == inf)
                continue;
            const double pause = runs[g + 1].start - runs[g].end;
            const double off = spoken[g] - target;
            cost[b][g - lo[b]] =
                bestBefore + off * off + kShortPausePenalty / std::max(pause, kWordGap);
            from[b][g - lo[b]] = bestAt;
        }
    }
    std::vector<size_t> chosen(bounds);
    if (bounds > 0) {
        const std::vector<double>& last = cost[bounds - 1];
        const size_t at =
            static_cast<size_t>(std::min_element(last.begin(), last.end()) - last.begin());
        if (last[at] == inf)
            return kSpreadTooFewPauses;
        chosen[bounds - 1] = lo[bounds - 1] + at;
        for (size_t b = bounds - 1; b > 0; --b)
            chosen[b - 1] = from[b][chosen[b] - lo[b]];
    }
    size_t first = 0;
    for (size_t b = 0; b < texts.size(); ++b) {
        const size_t last = b < bounds ? chosen[b] : runs.size() - 1;
        sentences.push_back(Sentence{runs[first].start, runs[last].end, texts[b]});
        first = last + 1;
    }
    return kSpreadDone;
}
