#include "SiteFolderWatch.h"

#include <sys/stat.h>

SiteFolderWatch::SiteFolderWatch(std::string folder, Log log)
    : m_folder(std::move(folder)), m_log(std::move(log)) {
    if (!m_log)
        m_log = [](const std::string&) {};
}

bool SiteFolderWatch::Version::operator==(const Version& other) const {
    return modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           size == other.size && inode == other.inode && device == other.device;
}

std::unique_ptr<SiteFolderWatch> SiteFolderWatch::Open(const std::string& folder, Log log,
                                                       std::vector<SiteProblem>& problems) {
    std::unique_ptr<SiteFolderWatch> watch(new SiteFolderWatch(folder, std::move(log)));
    // Taken before reading: a change made while reading is read again on the next request.
    const Version version = watch->VersionNow();
    SiteFolderContents contents = ReadSiteFolder(folder);
    problems = contents.problems;
    if (!problems.empty())
        return nullptr;
    watch->m_phrases = std::make_shared<const std::vector<SitePhrase>>(contents.phrases);
    watch->m_served = version;
    return watch;
}

SiteFolderWatch::Version SiteFolderWatch::VersionNow() const {
    Version version;
    struct stat info {};
    if (stat((m_folder + "/" + kSiteListName).c_str(), &info) == 0) {
        version.modified = info.st_mtim;
        version.size = info.st_size;
        version.inode = info.st_ino;
        version.device = info.st_dev;
    }
    return version;
}

SiteFolderWatch::Phrases SiteFolderWatch::Current() {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Version version = VersionNow();
    if (!(version == m_served) && !(m_refused && version == *m_refused))
        TakeChange(version);
    return m_phrases;
}

void SiteFolderWatch::TakeChange(const Version& version) {
    SiteFolderContents contents = ReadSiteFolder(m_folder);
    if (contents.problems.empty()) {
        m_phrases = std::make_shared<const std::vector<SitePhrase>>(std::move(contents.phrases));
        m_served = version;
        m_log(m_folder + "/" + kSiteListName + " を読み直しました（" +
              std::to_string(m_phrases->size()) + " フレーズ）");
        return;
    }
    m_refused = version;
    m_log(m_folder + "/" + kSiteListName + " に問題があるため、前のフレーズを配信し続けます:");
    for (const SiteProblem& problem : contents.problems)
        m_log("  " + FormatSiteProblem(m_folder, problem));
}
