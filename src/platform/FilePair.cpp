/*
 * Carries out the pair protocol on top of AtomicFile. ReplaceFilePair first moves the script's
 * temporary to a ready name, then the recording into place, then the script. FinishFilePairs scans
 * a folder for ready scripts whose writing process no longer runs and renames them into place.
 * LeftoverWriter splits names into writer pid and target, and ProcessRuns tells whether that
 * writer still runs.
 */
#include "platform/FilePair.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FolderFiles.h"
#include "platform/Leftovers.h"

namespace {

const std::string kTemporaryMarker = ".tmp-";
const std::string kReadyMarker = ".pair-";
const std::string kScriptEnd = ".ScrTrn";

bool flushed(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0)
        close(fd);
    return synced;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

bool ReplaceFilePair(const std::string& wavTemporary, const std::string& wavPath,
                     const std::string& textTemporary, const std::string& textPath) {
    const size_t marker = textTemporary.rfind(kTemporaryMarker);
    bool done = marker != std::string::npos && flushed(textTemporary) &&
                (wavTemporary.empty() || flushed(wavTemporary));
    // Swaps the marker in place: "a.ScrTrn.tmp-12-Ab3xYz" becomes "a.ScrTrn.pair-12-Ab3xYz",
    // keeping the pid and the random suffix.
    const std::string ready = done ? textTemporary.substr(0, marker) + kReadyMarker +
                                         textTemporary.substr(marker + kTemporaryMarker.size())
                                   : std::string();
    // Until this rename succeeds nothing visible has changed, so any failure up to here just
    // removes both temporaries.
    done = done && std::rename(textTemporary.c_str(), ready.c_str()) == 0;
    if (!done) {
        std::remove(textTemporary.c_str());
        if (!wavTemporary.empty())
            std::remove(wavTemporary.c_str());
        return false;
    }
    if (!wavTemporary.empty() && std::rename(wavTemporary.c_str(), wavPath.c_str()) != 0) {
        // The ready script first: alone it would be finished at the next start.
        std::remove(ready.c_str());
        std::remove(wavTemporary.c_str());
        return false;
    }
    return ReplaceFileAtomically(ready, textPath);
}

std::vector<std::string> FinishFilePairs(const std::string& folder) {
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<std::string> names;
    for (const FolderFile& file : ListFolderFiles(prefix))
        names.push_back(file.name);
    std::vector<std::string> finished;
    for (const std::string& name : names) {
        std::string textName;
        const long pid = LeftoverWriter(name, kReadyMarker, textName);
        // Skips names LeftoverWriter does not match with the ready marker, scripts whose writer
        // still runs, and ready files whose target is not a .ScrTrn.
        if (pid <= 0 || ProcessRuns(pid) || !endsWith(textName, kScriptEnd))
            continue;
        const std::string wavName =
            textName.substr(0, textName.size() - kScriptEnd.size()) + ".wav";
        bool wavPending = false;
        // A temporary from the same pid aimed at the matching .wav means that run died before step
        // 3, so the old pair is left as it is.
        for (const std::string& other : names) {
            std::string target;
            wavPending = wavPending || (LeftoverWriter(other, kTemporaryMarker, target) == pid &&
                                        target == wavName);
        }
        // ReplaceFileAtomically flushes the script again before renaming it over its target.
        if (!wavPending && ReplaceFileAtomically(prefix + name, prefix + textName))
            finished.push_back(textName);
    }
    return finished;
}
