/*
 * Reads a data folder's list file and checks every line and the recording it names. It produces
 * the phrases fit to serve and the problems found, each with its line number. ReadSiteListText
 * loads the list within kMaxSiteListBytes and refuses wide encodings; SiteListLines drops a UTF-8
 * BOM and makes every line end LF. ListReader then takes the lines in order, keeping the names and
 * dates already seen so that a repeat points back to the first line. A line becomes a phrase only
 * when it adds no problem. SiteAdd uses the same helpers for its clash checks.
 */
#include "SiteFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include "SiteAudioCheck.h"
#include "SiteRules.h"
#include "core/text/TabSeparated.h"
#include "core/text/TextLines.h"

const char* const kNoPhrasesProblem = "フレーズが 1 つもありません";

namespace {

// Keeps the identity of the checked file (device, inode, size, modification time to the
// nanosecond), so a later open can tell whether the path still names that same file.
SiteRecordingFile recordingFileOf(const std::string& realPath, const struct stat& info) {
    SiteRecordingFile file;
    file.path = realPath;
    file.device = info.st_dev;
    file.inode = info.st_ino;
    file.size = static_cast<unsigned long long>(info.st_size);
    file.modifiedSeconds = info.st_mtim.tv_sec;
    file.modifiedNanoseconds = info.st_mtim.tv_nsec;
    return file;
}

// The real path of path, or empty.
std::string RealPath(const std::string& path) {
    // realpath with a null buffer allocates its result with malloc, hence the free; a missing file
    // or a dangling link gives empty.
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return "";
    std::string result = resolved;
    std::free(resolved);
    return result;
}

std::string tooLarge(const std::string& what, size_t limit) {
    // limit >> 20 gives whole mebibytes, rounded down.
    return what + " が大きすぎます（" + std::to_string(limit >> 20) + " MB まで）";
}

// Checks the recording of name and records which file it is, or says why it cannot be served.
std::string checkRecording(const std::string& folder, const std::string& name,
                           SiteRecordingFile& checked) {
    const std::string file = name + ".mp3";
    const std::string path = folder + "/" + file;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return "録音 " + file + " がありません";
    // Both paths are resolved, so a symlink in the folder that leads outside it is refused. The
    // trailing slash keeps a sibling folder whose name merely begins with this folder's name from
    // passing.
    const std::string inside = RealPath(folder) + "/";
    const std::string real = RealPath(path);
    if (real.compare(0, inside.size(), inside) != 0)
        return "録音 " + file + " はデータフォルダの外を指しています";
    if (!S_ISREG(info.st_mode))
        return "録音 " + file + " を読めません";
    if (static_cast<unsigned long long>(info.st_size) > kMaxRecordingBytes)
        return tooLarge("録音 " + file, kMaxRecordingBytes);
    // The resolved path is opened with O_NOFOLLOW and checked again with fstat, so the size and
    // sound measured are those of the descriptor actually read.
    const int fd = open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0)
            close(fd);
        return "録音 " + file + " を読めません";
    }
    const double seconds = Mp3FileSeconds(fd, static_cast<unsigned long long>(info.st_size));
    close(fd);
    if (seconds < 0)
        return "録音 " + file + " は MP3 ではありません";
    if (seconds < kMinRecordingSeconds)
        return TooShortProblem("録音 " + file);
    // Taken from the fstat of the open descriptor and set only after every check passed; on any
    // problem, checked is left as it was.
    checked = recordingFileOf(real, info);
    return "";
}

// The list's text with every line end made LF: CR LF and a CR alone both end a line.
std::string withLfLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // "a\r\nb\rc" becomes "a\nb\nc": a CR followed by LF is dropped before the LF is copied, and a
    // lone CR becomes LF.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            out += text[i];
        else if (i + 1 >= text.size() || text[i + 1] != '\n')
            out += '\n';
    }
    return out;
}

} // namespace

std::string ReadSiteListText(const std::string& folder, std::string& text) {
    text.clear();
    const std::string path = folder + "/" + kSiteListName;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    std::string problem;
    // Each check runs only when the previous one passed, and once a problem is set the read loop
    // below does not run.
    if (fd < 0)
        problem = "ファイルを読めません";
    else if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        problem = "普通のファイルではありません";
    else if (static_cast<unsigned long long>(info.st_size) > kMaxSiteListBytes)
        problem = tooLarge("ファイル", kMaxSiteListBytes);
    char buffer[65536];
    // The limit is checked again while reading, since the file may grow after fstat; a read of 0
    // ends the loop at end of file.
    for (ssize_t n = 0; problem.empty() && (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 || text.size() + static_cast<size_t>(n) > kMaxSiteListBytes)
            problem = n < 0 ? "ファイルを読めません" : tooLarge("ファイル", kMaxSiteListBytes);
        else
            text.append(buffer, static_cast<size_t>(n));
    }
    if (fd >= 0)
        close(fd);
    if (!problem.empty())
        return problem;
    // UTF-16 and UTF-32 hold NUL bytes in every line of ASCII; UTF-8 text never does.
    const bool wideBom = text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0;
    // A byte-order mark of either order rejects the text, as does a NUL anywhere in it.
    if (wideBom || text.find('\0') != std::string::npos)
        return "UTF-8 ではなく UTF-16 などで書かれています。UTF-8 で保存し直してください";
    return "";
}

namespace {

// Builds the contents one line at a time; each list needs a fresh instance, since the maps of
// names and dates must start empty.
class ListReader {
public:
    explicit ListReader(const std::string& folder) : m_folder(folder) {}

    void ReadLine(int number, const std::string& line) {
        const std::vector<std::string> fields = SplitSiteLine(line);
        // A blank line splits into one empty field and is skipped without a problem; its number
        // still counts.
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
        // A phrase is kept only if checkFields added nothing. A line whose date repeats an earlier
        // one is reported and left out, while the earlier line stays.
        const size_t before = m_contents.problems.size();
        checkFields(number, phrase);
        if (m_contents.problems.size() == before)
            m_contents.phrases.push_back(phrase);
    }

    SiteFolderContents Finish() {
        if (m_contents.phrases.empty() && m_contents.problems.empty())
            Add(0, kNoPhrasesProblem);
        return m_contents;
    }

private:
    void Add(int line, const std::string& text) { m_contents.problems.push_back({line, text}); }

    // A problem when value was seen on an earlier line of seen; otherwise records it.
    void checkUnique(std::map<std::string, int>& seen, int number, const std::string& value,
                     const std::string& what) {
        const auto earlier = seen.find(value);
        if (earlier != seen.end())
            Add(number, what + "「" + value + "」は " + std::to_string(earlier->second) +
                            " 行目と同じです");
        else
            seen[value] = number;
    }

    // A bad name skips the uniqueness and recording checks, since the recording's path is built
    // from the name. The texts and the date are checked in every case, so one line can report
    // several problems.
    void checkFields(int number, SitePhrase& phrase) {
        const std::string nameProblem = SiteNameProblem(phrase.name);
        if (!nameProblem.empty()) {
            Add(number, nameProblem);
        } else {
            checkUnique(m_names, number, phrase.name, "名前");
            // Fills phrase.file only when the recording passes.
            const std::string recording = checkRecording(m_folder, phrase.name, phrase.file);
            if (!recording.empty())
                Add(number, recording);
        }
        for (const auto& [label, text] : {std::make_pair("英文", &phrase.script),
                                          std::make_pair("日本語訳", &phrase.translation)}) {
            const std::string problem = SiteTextProblem(label, *text);
            if (!problem.empty())
                Add(number, problem);
        }
        // Dates are compared for repeats only after SiteDateProblem accepts them, and only lines
        // that carry a date take part.
        if (!phrase.date.empty()) {
            const std::string problem = SiteDateProblem(phrase.date);
            if (!problem.empty())
                Add(number, problem);
            else
                checkUnique(m_dates, number, phrase.date, "日付");
        }
    }

    std::string m_folder;
    SiteFolderContents m_contents;
    std::map<std::string, int> m_names, m_dates; // value -> first line
};

} // namespace

std::vector<std::string> SiteListLines(const std::string& text) {
    // The BOM is dropped before splitting, so the first line's name does not begin with it.
    const size_t bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    return SplitLines(withLfLineEnds(text.substr(bom)));
}

std::vector<std::string> SplitSiteLine(std::string line) {
    // Strips one trailing CR, so a line that did not go through SiteListLines still gives the same
    // fields.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::vector<std::string> fields = SplitTabs(line);
    // An empty fourth field is dropped, and the line counts as having no date.
    if (fields.size() == 4 && fields[3].empty())
        fields.pop_back();
    return fields;
}

SiteFolderContents ReadSiteFolder(const std::string& folder) {
    std::string text;
    const std::string problem = ReadSiteListText(folder, text);
    if (!problem.empty())
        return {{}, {{0, problem}}};
    ListReader reader(folder);
    const std::vector<std::string> lines = SiteListLines(text);
    // Line numbers start at 1 and include blank lines, so they match the file's own lines.
    for (size_t i = 0; i < lines.size(); ++i)
        reader.ReadLine(static_cast<int>(i + 1), lines[i]);
    return reader.Finish();
}

std::string FormatSiteProblem(const std::string& folder, const SiteProblem& problem) {
    std::string text = folder + "/" + kSiteListName;
    if (problem.line > 0)
        text += " " + std::to_string(problem.line) + " 行目";
    return text + ": " + problem.text;
}
