// The score history's appends and reads, with their trouble said once.
#include "session/ScoreBook.h"

#include "core/library/ScoreHistory.h"
#include "core/text/Utf8Text.h"
#include "platform/HistoryFile.h"

bool ScoreBook::Append(const std::string& folder, const std::string& line, std::string& trouble) {
    trouble.clear();
    // folder must already end in "/"; the file name is appended as it stands.
    const std::string path = folder + kHistoryFileName;
    // An empty folder or line is never written; either one counts as a failure and falls through
    // to the message.
    if (!folder.empty() && !line.empty() && AppendHistoryLine(path, line) == kHistoryAppended)
        return true;
    // The message is given only on the first failure, while the flag is set on every failure, so
    // later failures return false with trouble empty.
    if (!m_writeTroubleSaid)
        trouble = folder.empty()
                      ? std::string("データを保存するフォルダがないため、得点は記録しません。")
                      : WithReplacementCharacters(path) + " に得点を記録できませんでした。";
    m_writeTroubleSaid = true;
    return false;
}

ReviewHistory ScoreBook::Read(const std::string& folder, std::string& text, std::string& trouble) {
    trouble.clear();
    const std::string path = folder + kHistoryFileName;
    bool cut = false;
    const int read = ReadHistoryText(path, text, cut);
    ReviewHistory history = ReadReviewHistory(text);
    // A cut read counts as one more malformed line, so 2 malformed lines plus a cut read are
    // reported as 3, and a cut alone raises the message.
    history.malformedLines += cut ? 1 : 0;
    // An unreadable file takes precedence over skipped lines in the message, and the parsed
    // history is returned in every case.
    if ((read == kHistoryUnreadable || history.malformedLines > 0) && !m_readTroubleSaid) {
        m_readTroubleSaid = true;
        const std::string shown = WithReplacementCharacters(path);
        trouble = read == kHistoryUnreadable
                      ? shown + " を読めないため、得点は表示しません。"
                      : shown + " の形の合わない " + std::to_string(history.malformedLines) +
                            " 行を読み飛ばしました。";
    }
    return history;
}
