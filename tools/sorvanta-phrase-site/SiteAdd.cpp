#include "SiteAdd.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "AtomicFile.h"
#include "SiteAudioCheck.h"
#include "Mp3Encoder.h"
#include "SiteFolder.h"
#include "SiteRules.h"
#include "core/text/TextLines.h"

namespace {

bool ReadFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::vector<std::string> CheckValues(const NewSitePhrase& phrase) {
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

// The name or the date already on a line of list.
std::vector<std::string> CheckClashes(const std::string& list, const NewSitePhrase& phrase) {
    std::vector<std::string> problems;
    const size_t bom = list.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    const std::vector<std::string> lines = SplitLines(list.substr(bom));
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

// Writes the recording at audioPath to target as MP3; empty on success.
std::string WriteRecording(const std::string& audioPath, const std::string& target) {
    std::string bytes;
    if (!ReadFile(audioPath, bytes))
        return "録音ファイル " + audioPath + " を読めません";
    if (LooksLikeMp3(bytes)) {
        if (bytes.size() > kMaxRecordingBytes)
            return "録音が大きすぎます（" + std::to_string(kMaxRecordingBytes >> 20) + " MB まで）";
        return WriteFileAtomically(target, bytes) ? "" : target + " を書き込めません";
    }
    if (!LooksLikeWav(bytes))
        return "録音ファイル " + audioPath + " は MP3 でも WAV でもありません";
    const std::string temporary = MakeTemporaryBeside(target);
    if (temporary.empty())
        return target + " を書き込めません";
    std::string mp3;
    if (!EncodeWavToMp3(audioPath, temporary) || !ReadFile(temporary, mp3) || !LooksLikeMp3(mp3)) {
        std::remove(temporary.c_str());
        return "WAV を MP3 に変換できませんでした（lame）";
    }
    if (mp3.size() > kMaxRecordingBytes) {
        std::remove(temporary.c_str());
        return "録音が大きすぎます（" + std::to_string(kMaxRecordingBytes >> 20) + " MB まで）";
    }
    return ReplaceFileAtomically(temporary, target) ? "" : target + " を書き込めません";
}

} // namespace

std::vector<std::string> AddSitePhrase(const std::string& folder, const NewSitePhrase& phrase) {
    std::vector<std::string> problems = CheckValues(phrase);
    if (!problems.empty())
        return problems;
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
        return {"データフォルダ " + folder + " を作れません"};
    const std::string listPath = folder + "/" + kSiteListName;
    std::string list;
    struct stat info {};
    if (stat(listPath.c_str(), &info) == 0 && !ReadFile(listPath, list))
        return {listPath + " を読めません"};
    problems = CheckClashes(list, phrase);
    const std::string recording = folder + "/" + phrase.name + ".mp3";
    if (lstat(recording.c_str(), &info) == 0)
        problems.push_back("録音 " + phrase.name + ".mp3 がすでにあります");
    if (!problems.empty())
        return problems;

    const std::string written = WriteRecording(phrase.audioPath, recording);
    if (!written.empty())
        return {written};
    if (!list.empty() && list.back() != '\n')
        list += '\n';
    list += phrase.name + "\t" + phrase.script + "\t" + phrase.translation +
            (phrase.date.empty() ? "" : "\t" + phrase.date) + "\n";
    if (!WriteFileAtomically(listPath, list)) {
        std::remove(recording.c_str());
        return {listPath + " を書き込めません"};
    }
    return {};
}
