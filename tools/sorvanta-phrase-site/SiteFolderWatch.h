// The phrases of a data folder while the site serves it. A request that finds phrases.tsv
// changed (modification time, size or the file itself) wakes a reader thread and goes on with
// the phrases in force: the reader reads and checks the new set beside the old one and swaps
// it in whole, so serving never waits for a read. A changed folder with problems is refused
// (the old set stays), its problems logged once per change of the list or of the problems. The
// reader also removes what killed writers left in the folder, when no writer holds the folder's
// lock. Thread-safe.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "SiteFolder.h"

class SiteFolderWatch {
public:
    using Phrases = std::shared_ptr<const std::vector<SitePhrase>>;
    using Log = std::function<void(const std::string& line)>;

    // Reads folder; nullptr when it has problems, which are then in problems. log receives
    // the lines about later changes (on the reader thread).
    static std::unique_ptr<SiteFolderWatch> Open(const std::string& folder, Log log,
                                                 std::vector<SiteProblem>& problems);
    ~SiteFolderWatch(); // waits for a read under way to end

    // The phrases served now; never waits for a read. Wakes the reader when phrases.tsv
    // changed since the set in force was read.
    Phrases Current();
    // The set in force no longer matches the folder (a recording changed in place): read
    // the folder again even though phrases.tsv did not change.
    void ReadAgain();
    // Called on the reader thread before each read (tests: to hold a read under way).
    void SetBeforeRead(std::function<void()> hook);

    const std::string& Folder() const { return m_folder; }

private:
    // What tells one version of phrases.tsv from another; all zero when it cannot be seen.
    struct Version {
        timespec modified{};
        off_t size = 0;
        ino_t inode = 0;
        dev_t device = 0;
        bool operator==(const Version& other) const;
    };

    SiteFolderWatch(std::string folder, Log log);
    Version VersionNow() const;
    void ReaderLoop();
    void Read();
    void Clean();

    const std::string m_folder;
    Log m_log;
    std::mutex m_mutex; // guards the members below
    std::condition_variable m_wake;
    Phrases m_phrases;
    Version m_served;                        // the version m_phrases came from
    std::optional<Version> m_refused;        // the last version found with problems
    std::vector<std::string> m_refusedLines; // and the lines logged about it
    bool m_wanted = false;                   // a read is asked for
    bool m_reading = false;                  // a read is under way
    std::optional<Version> m_readingVersion; // the version it reads, once it has taken it
    bool m_stopping = false;
    std::function<void()> m_beforeRead;
    std::thread m_reader; // started last, ended first
};
