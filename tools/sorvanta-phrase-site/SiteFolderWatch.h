// The phrases of a data folder while the site serves it: read again on the first request
// after its phrases.tsv changed (modification time, size or the file itself), and kept as
// they were when the changed folder has problems, which are logged once per change.
// Thread-safe.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "SiteFolder.h"

class SiteFolderWatch {
public:
    using Phrases = std::shared_ptr<const std::vector<SitePhrase>>;
    using Log = std::function<void(const std::string& line)>;

    // Reads folder; nullptr when it has problems, which are then in problems. log receives
    // the lines about later changes (on the thread of the request that found them).
    static std::unique_ptr<SiteFolderWatch> Open(const std::string& folder, Log log,
                                                 std::vector<SiteProblem>& problems);

    // The phrases served now, read again first if phrases.tsv changed.
    Phrases Current();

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
    void TakeChange(const Version& version);

    std::string m_folder;
    Log m_log;
    std::mutex m_mutex; // guards the members below
    Phrases m_phrases;
    Version m_served;                 // the version m_phrases came from
    std::optional<Version> m_refused; // the last version found with problems (logged)
};
