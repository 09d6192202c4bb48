// ScoreBook: the score history of the data folder ("history.tsv") as the window uses it: a
// score appended as one line, the history read for the practice list and "今日の復習". Each
// kind of trouble (a history that cannot be written, one that cannot be read or holds lines
// of another form) is said once per book, that is once per window. Lines are UTF-8, paths
// shown with replacement characters where they are not UTF-8. Owner's thread only.
#pragma once

#include <string>

#include "core/review/ReviewHistory.h"

class ScoreBook {
public:
    // Appends line (a whole history line, see core/library/ScoreHistory.h) to the history of
    // folder (ending in "/"); true when it is there. Else trouble is the line to log, empty
    // after the first time.
    bool Append(const std::string& folder, const std::string& line, std::string& trouble);
    // The history of folder: its text (for the library's summaries) and its reviews. trouble:
    // the line to log for an unreadable history or lines skipped, empty after the first time.
    ReviewHistory Read(const std::string& folder, std::string& text, std::string& trouble);

private:
    bool m_writeTroubleSaid = false;
    bool m_readTroubleSaid = false;
};
