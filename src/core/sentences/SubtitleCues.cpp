/*
 * Reads SubRip or WebVTT text into timed cues, checks their times, and turns them into sentences.
 * ParseSubtitles rejects control bytes and non-UTF-8, then splits the lines into blank-separated
 * blocks, and readBlock turns each block into a cue through readTimeLine and plainText.
 * CheckCueTimes is a separate pass that is meant to run after a successful parse, once the
 * recording's length is known. CueSentences then splits each cue's text with SplitSentences and
 * spreads its time over the pieces by their byte counts.
 */
#include "core/sentences/SubtitleCues.h"

#include <cctype>

#include "core/library/FileStart.h"
#include "core/library/ScriptFiles.h"
#include "core/sentences/TranscriptSentences.h"
#include "core/text/TextLines.h"

namespace {

// Only spaces and tabs are trimmed; other bytes are kept.
std::string trim(const std::string& s) {
    size_t a = 0;
    size_t b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t'))
        --b;
    return s.substr(a, b - a);
}

// "HH:MM:SS,mmm", "HH:MM:SS.mmm" or "MM:SS.mmm" at text[pos]; pos moves past it.
bool readTime(const std::string& text, size_t& pos, double& seconds) {
    // Each field gathers the digits between separators. fields[count] is the one being read, so
    // the fraction always lands in the last field used.
    int fields[4] = {0, 0, 0, 0};
    int count = 0;
    int digits = 0;
    bool fraction = false;
    int fractionDigits = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            // A cap of nine digits keeps a field from overflowing int.
            if (++digits > 9)
                return false;
            if (fraction) {
                if (++fractionDigits > 3)
                    return false;
            }
            fields[count] = fields[count] * 10 + (c - '0');
        } else if (c == ':' && !fraction && digits > 0 && count < 2) {
            ++count;
            digits = 0;
        } else if ((c == ',' || c == '.') && !fraction && digits > 0 && count >= 1) {
            fraction = true;
            ++count;
            digits = 0;
        } else {
            break;
        }
        ++pos;
    }
    // Exactly three fraction digits are needed: "01:02.5" fails.
    if (!fraction || fractionDigits != 3 || count < 2)
        return false;
    const int ms = fields[count];
    const int s = fields[count - 1];
    const int m = fields[count - 2];
    // With count 2 (MM:SS.mmm), fields[0] is minutes and there are no hours; minutes are then not
    // limited to 59. For example, "01:02.500" gives 1*60 + 2 + 0.5 = 62.5 s.
    const int h = count == 3 ? fields[0] : 0;
    if (s > 59 || (count == 3 && m > 59))
        return false;
    seconds = h * 3600.0 + m * 60.0 + s + ms / 1000.0;
    return true;
}

bool isTimeLine(const std::string& line) {
    return line.find("-->") != std::string::npos;
}

bool readTimeLine(const std::string& line, double& start, double& end) {
    size_t pos = 0;
    const std::string tidy = trim(line);
    if (!readTime(tidy, pos, start))
        return false;
    const size_t arrow = tidy.find("-->", pos);
    // Only blanks may stand between the first time and the arrow.
    if (arrow == std::string::npos || trim(tidy.substr(pos, arrow - pos)) != "")
        return false;
    pos = arrow + 3;
    while (pos < tidy.size() && tidy[pos] == ' ')
        ++pos;
    if (!readTime(tidy, pos, end))
        return false;
    // After the end time comes the end of the line or a blank; anything else fails the line.
    return pos == tidy.size() || tidy[pos] == ' ' || tidy[pos] == '\t'; // vtt settings follow
}

// Drops tags ("<i>", "<v Anna>", "{\an8}") and decodes the entities subtitles use.
std::string plainText(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // An opening '<' or '{' with no closer later in the line is kept as text.
        if (c == '<' || c == '{') {
            const size_t close = line.find(c == '<' ? '>' : '}', i);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        if (c == '&') {
            static const char* const kEntities[][2] = {{"&amp;", "&"},   {"&lt;", "<"},
                                                       {"&gt;", ">"},    {"&nbsp;", " "},
                                                       {"&quot;", "\""}, {"&#39;", "'"}};
            bool decoded = false;
            for (const auto& entity : kEntities) {
                const std::string name = entity[0];
                // The entity is matched at i. Moving i to the entity's last byte lets the loop's
                // ++i step past it, and an unknown '&' is copied as is.
                if (line.compare(i, name.size(), name) == 0) {
                    out += entity[1];
                    i += name.size() - 1;
                    decoded = true;
                    break;
                }
            }
            if (decoded)
                continue;
        }
        out.push_back(c);
    }
    return out;
}

bool isVttHeaderBlock(const std::string& first) {
    // Each test is a prefix match: rfind at position 0 can only match there.
    return first.rfind("NOTE", 0) == 0 || first.rfind("STYLE", 0) == 0 ||
           first.rfind("REGION", 0) == 0 || first.rfind("WEBVTT", 0) == 0;
}

// One block of lines between blank lines; adds its cue, or returns a status.
int readBlock(const std::vector<std::string>& block, bool vtt, std::vector<SubtitleCue>& cues) {
    // A header block is skipped only when its first line is not itself a time line.
    if (vtt && isVttHeaderBlock(block[0]) && !isTimeLine(block[0]))
        return kSubtitlesRead;
    size_t timeLine = 0;
    if (!isTimeLine(block[0])) {
        // The block's first line is taken as the cue's number or identifier, so the time line must
        // be the second; a block with only an identifier fails as a bad time.
        timeLine = 1; // the cue's number or identifier
        if (block.size() < 2 || !isTimeLine(block[1]))
            return kSubtitlesBadTime;
    }
    SubtitleCue cue;
    if (!readTimeLine(block[timeLine], cue.start, cue.end))
        return kSubtitlesBadTime;
    for (size_t i = timeLine + 1; i < block.size(); ++i) {
        // Tags are dropped before trimming, so a line holding only tags is skipped as empty.
        const std::string text = trim(plainText(block[i]));
        if (text.empty())
            continue;
        if (!cue.text.empty())
            cue.text.push_back(' ');
        cue.text += text;
    }
    cues.push_back(cue);
    return kSubtitlesRead;
}

} // namespace

SubtitleRead ParseSubtitles(const std::string& text, bool vtt) {
    SubtitleRead read;
    std::string bytes = text;
    // A UTF-8 byte order mark is dropped before the byte checks.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    for (unsigned char c : bytes) {
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            read.status = kSubtitlesNotText;
            return read;
        }
    }
    if (!IsUtf8Text(bytes)) {
        read.status = kSubtitlesNotText;
        return read;
    }
    std::vector<std::string> block;
    // The appended blank lines make the last block get flushed like the others.
    const std::vector<std::string> lines = SplitLines(bytes + "\n\n");
    for (const std::string& line : lines) {
        // A line of only spaces or tabs separates blocks like an empty one.
        if (!trim(line).empty()) {
            block.push_back(line);
            continue;
        }
        if (block.empty())
            continue;
        const int status = readBlock(block, vtt, read.cues);
        block.clear();
        if (status != kSubtitlesRead) {
            read.status = status;
            // badCue is the failing block's number counted among cues read so far; skipped header
            // blocks are not counted.
            read.badCue = static_cast<int>(read.cues.size()) + 1;
            return read;
        }
    }
    bool anyText = false;
    // Cues without text still count as read, but a file of only such cues is empty.
    for (const SubtitleCue& cue : read.cues)
        anyText = anyText || !cue.text.empty();
    read.status = anyText ? kSubtitlesRead : kSubtitlesEmpty;
    return read;
}

SubtitleRead ReadSubtitleFile(const std::string& path) {
    SubtitleRead read;
    std::string bytes;
    // One byte over the limit is asked for so that an oversized file can be told apart by its
    // size.
    const int status = ReadFileStart(path, kMaxSubtitleBytes + 1, bytes);
    if (status != kFileRead || bytes.size() > kMaxSubtitleBytes) {
        read.status = status == kFileMissing ? kSubtitlesMissing : kSubtitlesUnreadable;
        return read;
    }
    if (bytes.empty()) {
        read.status = kSubtitlesEmpty;
        return read;
    }
    // The extension check is case-sensitive: ".VTT" is read as SubRip.
    const bool vtt = path.size() >= 4 && path.compare(path.size() - 4, 4, ".vtt") == 0;
    return ParseSubtitles(bytes, vtt);
}

void CheckCueTimes(SubtitleRead& read, double seconds) {
    if (read.status != kSubtitlesRead)
        return;
    for (size_t i = 0; i < read.cues.size(); ++i) {
        const SubtitleCue& cue = read.cues[i];
        int status = kSubtitlesRead;
        // Checks run in this order, so a cue that both starts before the previous start and
        // overlaps it is reported as backward. The first failing cue stops the pass.
        if (cue.end <= cue.start || (i > 0 && cue.start < read.cues[i - 1].start))
            status = kSubtitlesBackward;
        else if (i > 0 && cue.start < read.cues[i - 1].end)
            status = kSubtitlesOverlap;
        else if (cue.end > seconds + kSubtitleSlackSeconds)
            status = kSubtitlesOutOfRange;
        if (status != kSubtitlesRead) {
            read.status = status;
            read.badCue = static_cast<int>(i) + 1;
            return;
        }
    }
}

SentenceList CueSentences(const std::vector<SubtitleCue>& cues) {
    SentenceList sentences;
    Sentence open; // a sentence begun in an earlier cue, not yet ended
    bool isOpen = false;
    for (const SubtitleCue& cue : cues) {
        // The pieces come back non-empty, so back() below is safe, and total is only used when
        // there is at least one piece. A cue with no text adds nothing.
        const std::vector<std::string> pieces = SplitSentences(cue.text, false);
        size_t total = 0;
        for (const std::string& piece : pieces)
            total += piece.size();
        double at = cue.start;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const double share = static_cast<double>(pieces[i].size()) / total;
            // For a cue from 10 to 16 s with pieces of 3 and 11 bytes, the first ends at 10 + 3/14
            // * 6, about 11.29. The last always ends exactly at the cue's end, which avoids
            // rounding drift.
            const double end =
                i + 1 == pieces.size() ? cue.end : at + share * (cue.end - cue.start);
            if (!isOpen) {
                open = Sentence{at, end, pieces[i]};
                isOpen = true;
            } else {
                open.end = end;
                open.text += " " + pieces[i];
            }
            const char last = pieces[i].back();
            const bool ends = last == '.' || last == '?' || last == '!' || last == '"' ||
                              last == '\'' || last == ')';
            // A piece cut before the cue's end ended a sentence; the last one may go on.
            if (i + 1 < pieces.size() || ends) {
                sentences.push_back(open);
                isOpen = false;
            }
            at = end;
        }
    }
    // A sentence still open after the last cue is kept as it is.
    if (isOpen)
        sentences.push_back(open);
    return sentences;
}
