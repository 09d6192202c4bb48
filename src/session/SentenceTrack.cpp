/*
 * Cuts a recording into sentences, keeps which one is current, and answers the list, history and
 * resume questions about them. Cut tries the first subtitle file that is present. If it has no
 * usable times, Cut tries the transcript (long recordings only) or the script, laid over the
 * overview. Otherwise it cuts at pauses. The result goes in through TakeSentences, which keeps
 * m_sentences, m_timings and m_seen the same length. Cue or transcript sentences are then aligned
 * on m_job, and FinishAlignment later replaces their times, or recuts at pauses, on the owner's
 * thread.
 */
#include "session/SentenceTrack.h"

#include <algorithm>
#include <utility>

#include "core/library/FileStart.h"
#include "core/library/ScoreHistory.h"
#include "core/sentences/PauseSentences.h"
#include "core/sentences/SentenceKeys.h"
#include "core/sentences/SentenceSegment.h"
#include "core/sentences/SubtitleCues.h"
#include "core/sentences/TranscriptSentences.h"
#include "core/text/Utf8Text.h"
#include "core/words/WordAlignment.h"
#include "platform/SentenceRecordingsFile.h"
#include "platform/words/SentenceAligner.h"

namespace {

constexpr size_t kListTextCharacters = 40; // of a sentence's text in its list line

// Minutes and whole seconds, with the fraction dropped: 125.7 gives whole 125, which gives "2:05".
std::string timeText(double seconds) {
    const int whole = static_cast<int>(seconds);
    const int second = whole % 60;
    return std::to_string(whole / 60) + (second < 10 ? ":0" : ":") + std::to_string(second);
}

// The first count characters of UTF-8 text.
std::string firstCharacters(const std::string& text, size_t count) {
    // Each step moves by at least one byte, so a bad lead byte still moves forward; a sequence
    // running past the end is cut off by substr's clamp.
    size_t at = 0;
    for (size_t n = 0; n < count && at < text.size(); ++n)
        at += std::max<size_t>(1, Utf8SequenceLength(text, at));
    return text.substr(0, at);
}

std::string subtitleRefusal(const std::string& path, const SubtitleRead& read) {
    // Any status not named here is read as a bad cue time and names read.badCue.
    switch (read.status) {
    case kSubtitlesEmpty:
        return path + " には字幕がないため使いませんでした。";
    case kSubtitlesNotText:
        return path + " は UTF-8 のテキストではないため使いませんでした。";
    case kSubtitlesUnreadable:
        return path + " を読めないため使いませんでした。";
    default:
        return path + " の " + std::to_string(read.badCue) +
               " 番目の字幕の時刻が正しくないため、時刻は使いませんでした。";
    }
}

// The first subtitle file that is there, checked: its sentences with times, or (times
// refused) their texts in texts. found: a subtitle file was there.
SentenceList sentencesFromSubtitles(const std::vector<std::string>& files, double seconds,
                                    std::vector<std::string>& texts, bool& found,
                                    SentenceView& view) {
    // Cleared first, so a list where no file is present reports false.
    found = false;
    for (const std::string& path : files) {
        SubtitleRead read = ReadSubtitleFile(path);
        // Only a missing file is skipped: the first present one decides, even when it is refused.
        if (read.status == kSubtitlesMissing)
            continue;
        found = true;
        // Checks the cues against the recording's length in seconds and may change read.status.
        CheckCueTimes(read, seconds);
        if (read.status == kSubtitlesRead) {
            view.Log(path + " の字幕を文に使います。");
            return CueSentences(read.cues);
        }
        view.Log(subtitleRefusal(path, read));
        // Only statuses ordered at or after kSubtitlesBackward keep the cue texts, without times,
        // so Cut can lay them over the sound; lower statuses give no texts.
        if (read.status >= kSubtitlesBackward)
            for (const Sentence& s : CueSentences(read.cues))
                texts.push_back(s.text);
        return SentenceList();
    }
    return SentenceList();
}

const std::string kMismatchLine = "文字起こしと音声が一致しないため、間の取り方で文に分けました。";

std::string cutLine(int count) {
    return "文に分けました。(" + std::to_string(count) + " 文)";
}

} // namespace

const char* SentenceTimingName(int timing) {
    switch (timing) {
    case kTimingCue:
        return "cue";
    case kTimingAligned:
        return "aligned";
    default:
        return "estimated";
    }
}

SentenceTrack::SentenceTrack(SentenceView& view, HandBack handBack)
    : m_view(view), m_job(std::move(handBack)) {}

SentenceTrack::~SentenceTrack() = default;

bool SentenceTrack::Cut(SentenceInputs inputs, RecordingOverview overview) {
    // Cleared first, so every false return leaves an empty track.
    Clear();
    const bool longRecording = inputs.longRecording;
    std::vector<std::string> texts;
    bool subtitles = false;
    // Guarding the rate with 1 keeps the division defined; 441000 samples at 44100 give 10 s
    // against which the cues are checked.
    SentenceList timed = sentencesFromSubtitles(
        inputs.sources.subtitleFiles, double(inputs.fileSamples) / std::max(1, inputs.sampleRate),
        texts, subtitles, m_view);
    if (timed.empty() && texts.empty()) {
        bool fromShiftJis = false;
        if (longRecording && !inputs.sources.transcriptFile.empty())
            ReadTranscriptFile(inputs.sources.transcriptFile, texts, fromShiftJis);
        if (texts.empty())
            texts = SplitSentences(inputs.sources.script, false);
    }
    // A subtitle file that was present but refused still counts, so a short recording can be cut
    // from its pauses.
    if (!longRecording && !subtitles)
        return false; // a phrase, however many sentences its script has

    if (overview.samples == 0) {
        m_view.Log(inputs.wavPath + " 全体を読めないため、文に分けませんでした。");
        return false;
    }
    // Cue timing only when the subtitles gave times; everything else starts as estimated.
    int timing = timed.empty() ? kTimingEstimated : kTimingCue;
    bool fromTranscript = false;
    if (timed.empty() && !texts.empty()) {
        // A transcript counts only when it was fully spread (kSpreadDone); otherwise its texts are
        // dropped for the pauses below.
        fromTranscript = SpreadTranscript(texts, overview, timed) == kSpreadDone;
        if (!fromTranscript)
            m_view.Log(kMismatchLine);
    }
    if (timed.empty())
        timed = CutAtPauses(overview);
    // A short recording needs at least two sentences to be cut; a long one keeps even one.
    if (timed.size() < 2 && !longRecording)
        return false;
    if (timed.empty()) {
        m_view.Log("話し声が見つからないため、文に分けませんでした。");
        return false;
    }
    // Inputs and overview are kept only on success; until then they stay Clear's defaults, so
    // Resume and RecordCount see them set.
    m_inputs = std::move(inputs);
    m_overview = std::move(overview);
    TakeSentences(std::move(timed), timing);
    m_view.Log(cutLine(Count()));
    // The pointer stays valid because m_overview changes again only in Clear, which first hides
    // it.
    m_view.ShowOverview(&m_overview);
    // Sentences cut at pauses are not aligned; they keep the estimate.
    if (timing == kTimingCue || fromTranscript)
        StartAlignment(fromTranscript);
    RecordCount();
    return true;
}

void SentenceTrack::Clear() {
    // Read before Cancel, so the progress line is cleared only when a job was running.
    const bool busy = m_job.Busy();
    m_job.Cancel(); // its worker is joined by the next start or the destructor
    if (busy)
        m_view.ShowProgress(std::string());
    m_sentences.clear();
    m_timings.clear();
    m_seen.clear();
    m_current = -1;
    m_overview = RecordingOverview();
    m_inputs = SentenceInputs();
    m_view.ShowOverview(nullptr);
}

void SentenceTrack::CancelAlignment() {
    const bool busy = m_job.Busy();
    // Unlike Clear, this waits for the worker, so nothing is handed back after the owner goes.
    m_job.CancelAndWait(); // it stops within one piece of a few seconds' sound
    if (busy)
        m_view.ShowProgress(std::string());
}

void SentenceTrack::TakeSentences(SentenceList sentences, int timing) {
    m_sentences = std::move(sentences);
    // At, Timing and m_seen index these three vectors alike, so they must stay the same length.
    m_timings.assign(m_sentences.size(), timing);
    m_seen.assign(m_sentences.size(), false);
}

int SentenceTrack::StartIndex(int number) const {
    // Number 3 of 10 sentences gives index 2; 0 or 11 falls back to Resume.
    return number >= 1 && number <= Count() ? IndexOf(number) : Resume();
}

int SentenceTrack::Resume() const {
    if (m_inputs.dataFolder.empty())
        return 0;
    const std::string path = m_inputs.dataFolder + kHistoryFileName;
    std::string history;
    bool cut = false;
    if (ReadHistoryText(path, history, cut) == kHistoryUnreadable) {
        m_view.Log(path + " を読めないため、最初の文から始めます。");
        return 0;
    }
    const int last = LastSentencePractised(history, m_inputs.name);
    // A number the recording no longer has, e.g. 12 after a cut into 8, gives the first sentence.
    return last >= 1 && last <= Count() ? IndexOf(last) : 0;
}

void SentenceTrack::RecordCount() {
    if (m_inputs.dataFolder.empty() || m_sentences.empty())
        return;
    const int status =
        RememberSentenceRecordingInFile(m_inputs.dataFolder + kSentenceRecordingsFileName,
                                        {m_inputs.name, Count(), m_inputs.openedPath});
    // Any status other than unchanged or changed is logged.
    if (status != kRecordingsFileUnchanged && status != kRecordingsFileChanged)
        m_view.Log(m_inputs.openedPath + " を練習帳に載せられませんでした。");
}

std::vector<SentenceRecording> SentenceTrack::ReadRecordings(const std::string& folder) {
    std::vector<SentenceRecording> recordings;
    const std::string path = folder + kSentenceRecordingsFileName;
    const int read = ReadSentenceRecordings(path, recordings);
    // A missing file is not an error. m_recordingsReported is never reset, not even by Clear, so
    // the line appears once per track.
    if (read != kFileRead && read != kFileMissing && !m_recordingsReported) {
        m_recordingsReported = true;
        m_view.Log(path + " を読めないため、文に分けた録音は表示しません。");
    }
    return recordings;
}

bool SentenceTrack::ReportNoSentences() const {
    if (!m_sentences.empty())
        return false;
    m_view.Log("文に分けた録音がありません。");
    return true;
}

int SentenceTrack::Step(int by) const {
    if (ReportNoSentences())
        return -1;
    // With no current sentence (-1), by 1 gives index 0, the first sentence.
    const int index = m_current + by;
    if (index >= Count()) {
        m_view.Log("最後の文です。");
        return -1;
    }
    if (index < 0) {
        m_view.Log("最初の文です。");
        return -1;
    }
    return index;
}

int SentenceTrack::IndexAt(double seconds) const {
    const int index = SentenceAt(m_sentences, seconds);
    // -1 when the sentence at seconds is already current, so callers do not enter it again.
    return index != m_current ? index : -1;
}

int SentenceTrack::IndexOfKey(const std::string& key, const std::string& openedPath) const {
    std::string name;
    int number = 0;
    if (m_sentences.empty() || !ParseSentenceKey(key, name, number) || name != m_inputs.name ||
        openedPath != m_inputs.openedPath || number > Count())
        return -1;
    return IndexOf(number);
}

void SentenceTrack::Enter(int index) {
    m_current = index;
    // The learner sees numbers from 1: index 0 of 12 logs "文 1 / 12".
    m_view.Log("文 " + std::to_string(Number(index)) + " / " + std::to_string(Count()));
    MarkCurrent();
}

void SentenceTrack::MarkCurrent() {
    if (m_current >= 0)
        m_view.MarkSentence(At(m_current).start, At(m_current).end);
}

void SentenceTrack::MarkTextSeen() {
    // ListLine shows a sentence's text only once this flag is set.
    if (m_current >= 0)
        m_seen[size_t(m_current)] = true;
}

std::string SentenceTrack::HistoryKey() const {
    return m_current < 0 ? std::string() : SentenceHistoryKey(m_inputs.name, Number(m_current));
}

std::string SentenceTrack::SaveName() const {
    return m_current < 0 ? std::string() : SentenceSaveName(m_inputs.name, Number(m_current));
}

HistorySummary SentenceTrack::ListHistory() const {
    HistorySummary history;
    if (!m_inputs.dataFolder.empty())
        ReadHistoryFile(m_inputs.dataFolder + kHistoryFileName, history);
    return history;
}

std::string SentenceTrack::ListLine(int index, const HistorySummary& history) const {
    // Index 4 starting at 75.2 s begins "5  1:15".
    std::string line = std::to_string(Number(index)) + "  " + timeText(At(index).start);
    if (m_seen[size_t(index)])
        line += "  " + firstCharacters(At(index).text, kListTextCharacters);
    const std::string key = SentenceHistoryKey(m_inputs.name, Number(index));
    const auto dictation = history.dictation.find(key);
    if (dictation != history.dictation.end())
        line += "  書き取り " + std::to_string(dictation->second.lastScore) + "/" +
                std::to_string(dictation->second.lastTotal);
    const auto shadowing = history.shadowing.find(key);
    if (shadowing != history.shadowing.end())
        line += "  シャドーイング " + std::to_string(shadowing->second.lastScore);
    return line;
}

std::vector<std::string> SentenceTrack::ListLines() const {
    // The history is read once for every line instead of once per sentence.
    const HistorySummary history = ListHistory();
    std::vector<std::string> lines;
    for (int i = 0; i < Count(); ++i)
        lines.push_back(ListLine(i, history));
    return lines;
}

void SentenceTrack::StartAlignment(bool fromTranscript) {
    // Kept for FinishAlignment, which recuts at pauses only for transcript sentences.
    m_fromTranscript = fromTranscript;
    const SpeechModel model = DefaultSpeechModel();
    // Without a model no job starts and every timing stays as taken.
    if (!model.Present())
        return; // the estimate stays; the words' own line says the model is missing
    // The worker reads copies and the file itself: the track belongs to the owner's thread.
    m_job.Start<SentenceAlignment>(
        [this, model, sentences = m_sentences, overview = m_overview,
         path = m_inputs.wavPath](const BackgroundJob::Context& context) {
            // The last percent sent; only changes are handed back, so repeated values post
            // nothing.
            int shown = -1;
            return AlignSentences(
                sentences, path, overview, model,
                [&](int percent) {
                    if (percent == shown)
                        return;
                    shown = percent;
                    // Handed back through the context, so the view is told only on the owner's
                    // thread.
                    context.Report([this, percent] {
                        m_view.ShowProgress("文の区切りを調べています " + std::to_string(percent) +
                                            " %");
                    });
                },
                context.CancelFlag());
        },
        [this](SentenceAlignment& alignment) { FinishAlignment(alignment); });
}

void SentenceTrack::FinishAlignment(const SentenceAlignment& alignment) {
    // The progress line is cleared whatever the outcome, cancellation included.
    m_view.ShowProgress(std::string());
    if (alignment.status == kWordsCancelled)
        return;
    // The aligned sentences replace the track's only when the count matches; otherwise the
    // estimate stays (last branch).
    if (alignment.status == kWordsAligned && alignment.sentences.size() == m_sentences.size()) {
        m_sentences = alignment.sentences;
        // Only sentences found from their own words become aligned; the others keep their cue or
        // estimated timing.
        for (size_t i = 0; i < m_timings.size() && i < alignment.fromWords.size(); ++i)
            if (alignment.fromWords[i])
                m_timings[i] = kTimingAligned;
        // Skipped time is truncated: 3.8 s is logged as 3.
        if (alignment.skippedSeconds >= 1.0)
            m_view.Log("文の区切りを音声に合わせました。(文字起こしにない " +
                       std::to_string(int(alignment.skippedSeconds)) + " 秒は飛ばしました)");
        else
            m_view.Log("文の区切りを音声に合わせました。");
    } else if (alignment.status == kWordsMismatch && m_fromTranscript) {
        // The transcript did not match the sound, so its sentences are dropped for a cut at
        // pauses.
        SentenceList pieces = CutAtPauses(m_overview);
        // With no pauses found the transcript sentences stay, and nothing is logged or marked.
        if (pieces.empty())
            return;
        m_view.Log(kMismatchLine);
        // The current sentence's start is taken before the recut, so the sentence at the same time
        // becomes current.
        const double at = m_current >= 0 ? At(m_current).start : 0.0;
        TakeSentences(std::move(pieces), kTimingEstimated);
        m_current = m_current >= 0 ? SentenceAt(m_sentences, at) : -1;
        m_view.Log(cutLine(Count()));
        // The new count replaces the one kept in sentences.tsv.
        RecordCount();
    } else {
        m_view.Log("文の区切りを音声に合わせられなかったため、推定の区切りを使います。");
        return;
    }
    // Moves the bar's mark to the current sentence's new times.
    MarkCurrent();
}
