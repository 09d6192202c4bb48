#include "SiteFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "SiteAudioCheck.h"
#include "SiteRules.h"
#include "core/text/TabSeparated.h"

namespace {

// The real path of path, or empty.
std::string RealPath(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return "";
    std::string result = resolved;
    std::free(resolved);
    return result;
}

// Reads the recording of name into mp3, or says why it cannot be served.
std::string ReadRecording(const std::string& folder, const std::string& name, std::string& mp3) {
    const std::string file = name + ".mp3";
    const std::string path = folder + "/" + file;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return "録音 " + file + " がありません";
    const std::string inside = RealPath(folder) + "/";
    if (RealPath(path).compare(0, inside.size(), inside) != 0)
        return "録音 " + file + " はデータフォルダの外を指しています";
    if (!S_ISREG(info.st_mode))
        return "録音 " + file + " を読めません";
    if (static_cast<unsigned long long>(info.st_size) > kMaxRecordingBytes)
        return "録音 " + file + " が大きすぎます（" + std::to_string(kMaxRecordingBytes >> 20) +
               " MB まで）";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "録音 " + file + " を読めません";
    mp3.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!LooksLikeMp3(mp3))
        return "録音 " + file + " は MP3 ではありません";
    return "";
}

class ListReader {
public:
    explicit ListReader(const std::string& folder) : m_folder(folder) {}

    void ReadLine(int number, const std::string& line) {
        const std::vector<std::string> fields = SplitSiteLine(line);
        if (fields.size() == 1 && fields[0].empty())
            return;
        if (fields.size() < 3 || fields.size() > 4) {
            Add(number, "タブ区切りの項目が " + std::to_string(fields.size()) +
                            " 個です（名前、英文、日本語訳と、あれば日付の 3 個か 4 個）");
            return;
        }
        SitePhrase phrase;
        phrase.name = fields[0];
        phrase.script = fields[1];
        phrase.translation = fields[2];
        phrase.date = fields.size() == 4 ? fields[3] : "";
        const size_t before = m_contents.problems.size();
        CheckFields(number, phrase);
        if (m_contents.problems.size() == before)
            m_contents.phrases.push_back(phrase);
    }

    SiteFolderContents Finish() {
        if (m_contents.phrases.empty() && m_contents.problems.empty())
            Add(0, "フレーズが 1 つもありません");
        return m_contents;
    }

private:
    void Add(int line, const std::string& text) { m_contents.problems.push_back({line, text}); }

    // A problem when value was seen on an earlier line of seen; otherwise records it.
    void CheckUnique(std::map<std::string, int>& seen, int number, const std::string& value,
                     const std::string& what) {
        const auto earlier = seen.find(value);
        if (earlier != seen.end())
            Add(number, what + "「" + value + "」は " + std::to_string(earlier->second) +
                            " 行目と同じです");
        else
            seen[value] = number;
    }

    void CheckFields(int number, SitePhrase& phrase) {
        const std::string nameProblem = SiteNameProblem(phrase.name);
        if (!nameProblem.empty()) {
            Add(number, nameProblem);
        } else {
            CheckUnique(m_names, number, phrase.name, "名前");
            const std::string recording = ReadRecording(m_folder, phrase.name, phrase.mp3);
            if (!recording.empty())
                Add(number, recording);
        }
        for (const auto& [label, text] : {std::make_pair("英文", &phrase.script),
                                          std::make_pair("日本語訳", &phrase.translation)}) {
            const std::string problem = SiteTextProblem(label, *text);
            if (!problem.empty())
                Add(number, problem);
        }
        if (!phrase.date.empty()) {
            const std::string problem = SiteDateProblem(phrase.date);
            if (!problem.empty())
                Add(number, problem);
            else
                CheckUnique(m_dates, number, phrase.date, "日付");
        }
    }

    std::string m_folder;
    SiteFolderContents m_contents;
    std::map<std::string, int> m_names, m_dates; // value -> first line
};

} // namespace

std::vector<std::string> SplitSiteLine(std::string line) {
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::vector<std::string> fields = SplitTabs(line);
    if (fields.size() == 4 && fields[3].empty())
        fields.pop_back();
    return fields;
}

SiteFolderContents ReadSiteFolder(const std::string& folder) {
    std::ifstream list(folder + "/" + kSiteListName, std::ios::binary);
    if (!list)
        return {{}, {{0, "ファイルを読めません"}}};
    ListReader reader(folder);
    std::string line;
    for (int number = 1; std::getline(list, line); ++number) {
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        reader.ReadLine(number, line);
    }
    return reader.Finish();
}

std::string FormatSiteProblem(const std::string& folder, const SiteProblem& problem) {
    std::string text = folder + "/" + kSiteListName;
    if (problem.line > 0)
        text += " " + std::to_string(problem.line) + " 行目";
    return text + ": " + problem.text;
}
