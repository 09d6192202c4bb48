#include "SiteAdd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "FileCopy.h"
#include "SiteAudioCheck.h"
#include "platform/AtomicFile.h"
#include "Mp3Encoder.h"
#include "SiteFolder.h"
#include "SiteLeftovers.h"
#include "SiteRules.h"

namespace {

enum class InputKind { mp3, wav };

// A descriptor closed when it goes out of scope.
class OpenFile {
public:
    explicit OpenFile(int fd) : m_fd(fd) {}
    ~OpenFile() {
        if (m_fd >= 0)
            close(m_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

std::string tooLarge(const std::string& what) {
    return what + "が大きすぎます（" + std::to_string(kMaxRecordingBytes >> 20) + " MB まで）";
}

std::vector<std::string> checkValues(const NewSitePhrase& phrase) {
    std::vector<std::string> problems = {SiteNameProblem(phrase.name),
                                         SiteTextProblem("英文", phrase.script),
                                         SiteTextProblem("日本語訳", phrase.translation)};
    if (!phrase.date.empty())
        problems.push_back(SiteDateProblem(phrase.date));
    std::vector<std::string> found;
    for (const std::string& problem : problems)
        if (!problem.empty())
            found.push_back(problem);
    return found;
}

// Tells the kind of the recording at path, or says why it cannot be added: not a regular
// file, neither a whole MP3 nor a WAV, too short or too large.
std::string checkInput(const std::string& path, InputKind& kind) {
    const std::string what = "録音ファイル " + path;
    // O_NONBLOCK: opening a named pipe must not wait for a writer.
    OpenFile file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (file.Fd() < 0 || fstat(file.Fd(), &info) != 0)
        return what + " を読めません";
    if (!S_ISREG(info.st_mode))
        return what + " はファイルではありません";
    const auto size = static_cast<unsigned long long>(info.st_size);
    char first[12] = {};
    const ssize_t got = pread(file.Fd(), first, sizeof first, 0);
    const std::string start(first, got > 0 ? static_cast<size_t>(got) : 0);
    double seconds = -1;
    if (LooksLikeWav(start)) {
        kind = InputKind::wav;
        seconds = WavFileSeconds(file.Fd(), size);
        if (seconds < 0)
            return what + " は読める WAV ではありません（チャンネルや形式の情報がありません）";
    } else {
        kind = InputKind::mp3;
        if (size > kMaxRecordingBytes)
            return tooLarge("録音");
        seconds = Mp3FileSeconds(file.Fd(), size);
        if (seconds < 0)
            return what + " は MP3 でも WAV でもありません";
    }
    return seconds < kMinRecordingSeconds ? TooShortProblem(what) : "";
}

// The MP3 at path as the site will check it: whole frames of enough sound, within the size.
std::string checkMade(const std::string& path) {
    OpenFile file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (file.Fd() < 0 || fstat(file.Fd(), &info) != 0)
        return "WAV を MP3 に変換できませんでした（lame）";
    if (static_cast<unsigned long long>(info.st_size) > kMaxRecordingBytes)
        return tooLarge("録音");
    const double seconds = Mp3FileSeconds(file.Fd(), static_cast<unsigned long long>(info.st_size));
    if (seconds < 0)
        return "WAV を MP3 に変換できませんでした（lame）";
    return seconds < kMinRecordingSeconds ? TooShortProblem("変換した録音") : "";
}

// The recording of phrase as an MP3 in temporary beside target; empty on success.
std::string makeRecording(const NewSitePhrase& phrase, const std::string& target,
                          std::string& temporary) {
    InputKind kind = InputKind::mp3;
    const std::string problem = checkInput(phrase.audioPath, kind);
    if (!problem.empty())
        return problem;
    temporary = MakeTemporaryBeside(target);
    if (temporary.empty())
        return target + " を書き込めません";
    if (kind == InputKind::mp3 && !CopyFileInto(phrase.audioPath, temporary, kMaxRecordingBytes))
        return "録音ファイル " + phrase.audioPath + " を読めません";
    if (kind == InputKind::wav && !EncodeWavToMp3(phrase.audioPath, temporary))
        return "WAV を MP3 に変換できませんでした（lame）";
    return checkMade(temporary);
}

// Problems of the folder that stop an add: check's list, except an empty or missing list.
std::vector<std::string> folderProblems(const std::string& folder) {
    struct stat info {};
    const std::string listPath = folder + "/" + kSiteListName;
    if (lstat(listPath.c_str(), &info) != 0 && errno == ENOENT)
        return {};
    std::vector<std::string> problems;
    for (const SiteProblem& problem : ReadSiteFolder(folder).problems)
        if (problem.text != kNoPhrasesProblem)
            problems.push_back("  " + FormatSiteProblem(folder, problem));
    if (!problems.empty())
        problems.insert(problems.begin(),
                        "データフォルダ " + folder +
                            " に問題があるため追加しません（check で確かめてください）:");
    return problems;
}

// The name or the date already on a line of list.
std::vector<std::string> checkClashes(const std::string& list, const NewSitePhrase& phrase) {
    std::vector<std::string> problems;
    const std::vector<std::string> lines = SiteListLines(list);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> fields = SplitSiteLine(lines[i]);
        const std::string where = std::to_string(i + 1) + " 行目";
        if (fields[0] == phrase.name)
            problems.push_back("名前「" + phrase.name + "」は " + where + "にあります");
        if (!phrase.date.empty() && fields.size() == 4 && fields[3] == phrase.date)
            problems.push_back("日付「" + phrase.date + "」は " + where + "で使われています");
    }
    return problems;
}

bool writeInto(const std::string& path, const std::string& bytes) {
    OpenFile out(open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    size_t written = 0;
    while (out.Fd() >= 0 && written < bytes.size()) {
        const ssize_t n = write(out.Fd(), bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            return false;
        written += static_cast<size_t>(n);
    }
    return out.Fd() >= 0;
}

// With the folder locked: checks it, then puts the recording in place and lists it.
std::vector<std::string> addLocked(const std::string& folder, const NewSitePhrase& phrase,
                                   const std::string& recordingTemporary) {
    RemoveSiteLeftovers(folder);
    std::vector<std::string> problems = folderProblems(folder);
    if (!problems.empty())
        return problems;
    const std::string listPath = folder + "/" + kSiteListName;
    std::string list;
    struct stat info {};
    if (lstat(listPath.c_str(), &info) == 0 && !ReadSiteListText(folder, list).empty())
        return {listPath + " を読めません"};
    problems = checkClashes(list, phrase);
    const std::string recording = folder + "/" + phrase.name + ".mp3";
    if (lstat(recording.c_str(), &info) == 0)
        problems.push_back("録音 " + phrase.name + ".mp3 がすでにあります");
    if (!problems.empty())
        return problems;

    if (!list.empty() && list.back() != '\n' && list.back() != '\r')
        list += '\n';
    list += phrase.name + "\t" + phrase.script + "\t" + phrase.translation +
            (phrase.date.empty() ? "" : "\t" + phrase.date) + "\n";
    // The new list is whole on disk before the recording moves: a writer killed between the
    // two renames leaves a list that names the recording, for the cleaning to find.
    const std::string listTemporary = MakeTemporaryBeside(listPath);
    if (listTemporary.empty() || !writeInto(listTemporary, list)) {
        if (!listTemporary.empty())
            std::remove(listTemporary.c_str());
        return {listPath + " を書き込めません"};
    }
    if (!ReplaceFileAtomically(recordingTemporary, recording)) {
        std::remove(listTemporary.c_str());
        return {recording + " を書き込めません"};
    }
    if (!ReplaceFileAtomically(listTemporary, listPath)) {
        std::remove(recording.c_str());
        return {listPath + " を書き込めません"};
    }
    return {};
}

} // namespace

std::vector<std::string> AddSitePhrase(const std::string& folder, const NewSitePhrase& phrase,
                                       SiteFolderLock::Wait wait,
                                       const std::function<void()>& onWaiting) {
    std::vector<std::string> problems = checkValues(phrase);
    if (!problems.empty())
        return problems;
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
        return {"データフォルダ " + folder + " を作れません"};
    // Made before the lock is taken, so that other writers do not wait for the encoder.
    std::string temporary;
    const std::string made = makeRecording(phrase, folder + "/" + phrase.name + ".mp3", temporary);
    if (made.empty()) {
        std::string lockProblem;
        const auto lock = SiteFolderLock::Take(folder, wait, onWaiting, lockProblem);
        problems =
            lock ? addLocked(folder, phrase, temporary) : std::vector<std::string>{lockProblem};
    } else {
        problems = {made};
    }
    if (!problems.empty() && !temporary.empty())
        std::remove(temporary.c_str()); // gone already when it was moved into place
    return problems;
}
