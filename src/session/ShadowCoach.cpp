// The shadowing coach: a take's recording, its analysis on the job, its lines, its saving and
// the takes beside the phrase.
#include "session/ShadowCoach.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <utility>

#include "core/analysis/CWorkMemory.h"
#include "core/library/FileStart.h"
#include "core/shadowing/ShadowMessages.h"
#include "core/shadowing/ShadowSession.h"
#include "core/text/Utf8Text.h"
#include "platform/FolderFiles.h"
#include "platform/HistoryFile.h"
#include "platform/ProgramFolder.h"
#include "platform/WavFileWriter.h"
#include "platform/WorkingFolder.h"

namespace {

const char* const kAnalysedCopyName = "shadow.wav"; // in the working folder
// A take index holds a short line per scored take: far below this.
const size_t kMostTakeIndexBytes = size_t(16) << 20;

// A path in a log line: its bytes as UTF-8, any others shown as replacement characters.
std::string pathText(const std::string& path) {
    return WithReplacementCharacters(path);
}

std::string stampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

} // namespace

// A take as it was handed in, for its analysis and its saving.
struct ShadowCoach::Take {
    std::vector<int16_t> samples;
    int rate = 0;
    std::string phraseName;
    std::string saveName; // beside the phrase; "" when not saved
    int number = 0;       // m_takeNumber when it became one's own voice
};

struct ShadowCoach::Analysed {
    std::shared_ptr<const Take> take;
    bool ok = false;
    std::string error; // UTF-8, when !ok
    ShadowComparison comparison;
};

ShadowModel ShadowModelOfRun(const CWorkMemory& work, int sampleRate, int playStart,
                             int playLength) {
    ShadowModel model;
    const ShadowTrack whole = ShadowTrackOf(work, sampleRate);
    model.track = SliceShadowTrack(whole, playStart, playLength, work.m_interval, work.m_ssftSize);
    model.firstFrame =
        SliceFirstFrame(whole.frames(), playStart, playLength, work.m_interval, work.m_ssftSize);
    model.frameSeconds = sampleRate > 0 ? double(work.m_interval) / sampleRate : 0.0;
    model.interval = work.m_interval;
    model.frameLength = work.m_ssftSize;
    return model;
}

const char* ShadowOutcomeName(int outcome) {
    switch (outcome) {
    case kTakeScored:
        return "scored";
    case kTakeHalf:
        return "half";
    case kTakeOtherSentence:
        return "other-sentence";
    case kTakeNoVoice:
        return "no-voice";
    default:
        return "not-compared";
    }
}

ShadowCoach::ShadowCoach(ShadowView& view, HandBack handBack)
    : m_view(view), m_job(std::move(handBack)) {}

void ShadowCoach::StartTake(ShadowModel model) {
    m_model = std::move(model);
    m_recordingWithModel = m_recordWithModel;
    m_captureLead = -1;
    m_view.Log(m_recordingWithModel ? "録音を始めました。お手本と同時に話してください。"
                                    : "録音を始めました。お手本のあとについて話してください。");
}

// The capture and the playback start at slightly different moments, and each device holds
// buffers of its own: the capture samples taken before the model's first sample was played
// are those recorded less those played, both counted at the same instant.
void ShadowCoach::MeasureCaptureLead(int recorded, int64_t played) {
    if (!m_recordingWithModel || m_captureLead >= 0 || played <= 0)
        return;
    m_captureLead = std::max(0, recorded - int(played));
}

bool ShadowCoach::FinishTake(std::vector<int16_t> samples, int rate,
                             const std::string& phraseName) {
    char line[160];
    std::snprintf(line, sizeof line, "録音を終えました。(%.1f 秒)",
                  rate > 0 ? double(samples.size()) / rate : 0.0);
    m_view.Log(line);
    if (m_recordingWithModel) {
        m_recordingWithModel = false;
        if (m_captureLead < 0) {
            m_view.Log("お手本の再生と録音の時間差を測れませんでした。");
        } else {
            const int lead = std::min(m_captureLead, int(samples.size()));
            samples.erase(samples.begin(), samples.begin() + lead);
            std::snprintf(line, sizeof line, "お手本の再生までの %d ms を録音から除きました。",
                          int(int64_t(lead) * 1000 / rate));
            m_view.Log(line);
        }
    }
    // Named when it ends; saved once the analysis has heard a voice in it.
    return AnalyseTake(std::move(samples), rate, phraseName, stampNow());
}

bool ShadowCoach::AnalyseTake(std::vector<int16_t> samples, int rate, const std::string& phraseName,
                              const std::string& stamp) {
    if (samples.empty() || rate <= 0)
        return false;
    auto take = std::make_shared<Take>();
    take->samples = samples;
    take->rate = rate;
    take->phraseName = phraseName;
    take->saveName = phraseName.empty() ? "" : ShadowWavName(phraseName, stamp);
    take->number = ++m_takeNumber;
    m_ownVoice = std::move(samples);
    m_ownVoiceRate = rate;
    m_ownVoiceFile.clear();

    const std::string folder = WorkingFolder();
    const std::string path = folder + kAnalysedCopyName;
    if (folder.empty() || !WriteMonoWavFile(path, take->samples, rate)) {
        m_job.Cancel(); // an older take's analysis is not wanted any more either
        m_view.Log("録音を解析用に書き出せませんでした。");
        SaveTake(*take, -1); // not analysed: kept all the same
        return false;
    }
    m_view.Log("録音を解析しています。");
    // The worker owns copies of everything it reads.
    m_job.Start<Analysed>(
        [take, path, model = m_model](const BackgroundJob::Context&) {
            Analysed analysed;
            analysed.take = take;
            const LearnerAnalysis learner = AnalyseRecordingFile(path, int(take->samples.size()));
            analysed.ok = learner.ok;
            analysed.error = learner.error;
            if (learner.ok)
                analysed.comparison =
                    CompareShadowing(model.track, learner.track, model.frameSeconds);
            return analysed;
        },
        [this](Analysed& analysed) { FinishAnalysis(analysed); });
    return true;
}

void ShadowCoach::FinishAnalysis(const Analysed& analysed) {
    ShadowResult result;
    if (!analysed.ok) {
        result.line = "録音を解析できませんでした。(" + analysed.error + ")";
        m_view.Log(result.line);
        SaveTake(*analysed.take, -1);
        m_view.ShowResult(result);
        return;
    }
    const ShadowComparison& comparison = analysed.comparison;
    result.comparison = comparison;
    result.line = ShadowResultLine(comparison);
    result.advice = ShadowAdviceLines(comparison);
    m_view.Log(result.line);
    for (const std::string& advice : result.advice)
        m_view.Log(advice);
    switch (comparison.status) {
    case kShadowScored:
        result.outcome = comparison.diagnosis.incomplete ? kTakeHalf : kTakeScored;
        result.words = m_view.WordLines(comparison);
        for (const std::string& word : result.words)
            m_view.Log(word);
        break;
    case kShadowOtherSentence:
        result.outcome = kTakeOtherSentence;
        break;
    case kShadowNoVoice:
        result.outcome = kTakeNoVoice;
        m_view.Log("声のない録音は保存しません。");
        m_view.ShowResult(result);
        return;
    default:
        result.outcome = kTakeNotCompared;
    }
    SaveTake(*analysed.take, result.Scored() ? comparison.scores.overall : -1);
    if (result.Scored())
        m_comparison = comparison;
    m_view.ShowResult(result);
}

// Beside the phrase in the program folder, when the take has a name there; a score (>= 0) goes
// to the phrase's take index.
void ShadowCoach::SaveTake(const Take& take, int score) {
    const std::string folder = ProgramFolder();
    if (take.saveName.empty() || folder.empty())
        return;
    const std::string path = folder + take.saveName;
    if (!WriteMonoWavFile(path, take.samples, take.rate)) {
        m_view.Log("録音を " + pathText(path) + " に保存できませんでした。");
        return;
    }
    if (take.number == m_takeNumber) // still one's own voice
        m_ownVoiceFile = take.saveName;
    m_view.Log("録音を " + pathText(path) + " に保存しました。");
    if (score < 0)
        return;
    const std::string index = folder + ShadowTakeIndexName(take.phraseName);
    if (AppendHistoryLine(index, ShadowTakeIndexLine(take.saveName, score)) != kHistoryAppended)
        m_view.Log(pathText(index) + " に得点を書き込めませんでした。");
}

bool ShadowCoach::ListTakes(const std::string& phraseName, std::vector<ShadowTake>& takes) {
    const std::string folder = ProgramFolder();
    if (folder.empty() || phraseName.empty()) {
        m_view.Log("録音の一覧は名前のあるお手本にだけあります。");
        return false;
    }
    bool readable = true;
    const std::vector<FolderFile> files = ListFolderFiles(folder, &readable);
    if (!readable)
        m_view.Log(pathText(folder) + " を読めませんでした。");
    // Through the guarded reader: a FIFO or a device in the index's place is not opened.
    const std::string index = folder + ShadowTakeIndexName(phraseName);
    std::string text;
    const int read = ReadFileStart(index, kMostTakeIndexBytes, text);
    if (read != kFileRead && read != kFileMissing) {
        m_view.Log(pathText(index) + " を読めませんでした。");
        text.clear();
    }
    takes = ListShadowTakes(phraseName, files, text);
    return true;
}

bool ShadowCoach::ChooseTake(const std::string& file) {
    const std::string path = ProgramFolder() + file;
    std::vector<int16_t> samples;
    int rate = 0;
    if (!ReadTakeFile(path, samples, rate) || samples.empty()) {
        m_view.Log("録音 " + pathText(path) + " を読めませんでした。");
        return false;
    }
    m_ownVoice.swap(samples);
    m_ownVoiceRate = rate;
    m_ownVoiceFile = file; // already beside the phrase
    ++m_takeNumber;
    return true;
}

bool ShadowCoach::DeleteTake(const std::string& file) {
    const std::string path = ProgramFolder() + file;
    if (std::remove(path.c_str()) != 0) {
        m_view.Log("録音 " + pathText(path) + " を削除できませんでした。");
        return false;
    }
    m_view.Log("録音 " + pathText(path) + " を削除しました。");
    if (file == m_ownVoiceFile) {
        m_ownVoice.clear();
        m_ownVoiceFile.clear();
    }
    return true;
}
