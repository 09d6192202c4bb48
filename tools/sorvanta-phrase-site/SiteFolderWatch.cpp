/*
 * Keeps one unchanging phrase set behind a shared pointer that requests take under the mutex,
 * while a single reader thread builds a new set whenever a request sees phrases.tsv's stat
 * identity change, or ReadAgain asks for one. Open reads the folder before returning and starts
 * the reader only after a good first read. Each later read cleans leftovers, takes the list's
 * version and reads the folder. It then swaps the new set in under that version, or records the
 * version as refused. m_wanted, m_reading and m_readingVersion let a request ask once per change
 * without waiting for the read.
 */
#include "SiteFolderWatch.h"

#include <sys/stat.h>

#include "SiteLeftovers.h"
#include "SiteLock.h"

SiteFolderWatch::SiteFolderWatch(std::string folder, Log log)
    : m_folder(std::move(folder)), m_log(std::move(log)) {
    // An empty log becomes a no-op, so later calls need no check.
    if (!m_log)
        m_log = [](const std::string&) {};
}

SiteFolderWatch::~SiteFolderWatch() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex so the reader, which waits on m_wake with a predicate, cannot miss
        // it between its check and its wait; a read under way still ends before join returns.
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_reader.joinable())
        m_reader.join();
}

bool SiteFolderWatch::Version::operator==(const Version& other) const {
    // A list replaced by another file gets a new inode, so it counts as changed even with the same
    // size and time.
    return modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           size == other.size && inode == other.inode && device == other.device;
}

std::unique_ptr<SiteFolderWatch> SiteFolderWatch::Open(const std::string& folder, Log log,
                                                       std::vector<SiteProblem>& problems) {
    std::unique_ptr<SiteFolderWatch> watch(new SiteFolderWatch(folder, std::move(log)));
    watch->Clean();
    // Taken before reading: a change made while reading is read again on the next request.
    const Version version = watch->VersionNow();
    SiteFolderContents contents = ReadSiteFolder(folder);
    problems = contents.problems;
    // The watch is destroyed here before its thread exists, so the destructor skips the join.
    if (!problems.empty())
        return nullptr;
    watch->m_phrases = std::make_shared<const std::vector<SitePhrase>>(contents.phrases);
    watch->m_served = version;
    // Started only after m_phrases and m_served are set, so the thread never sees them unset.
    watch->m_reader = std::thread(&SiteFolderWatch::ReaderLoop, watch.get());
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
    const Version version = VersionNow(); // a stat, outside the lock
    std::lock_guard<std::mutex> lock(m_mutex);
    // A version already refused is not read again on every request; only a further change starts a
    // read.
    const bool changed = !(version == m_served) && !(m_refused && version == *m_refused);
    // A change made after the read under way took its version is read again after it.
    const bool beingRead = m_reading && (!m_readingVersion || version == *m_readingVersion);
    // m_wanted keeps many requests that see the same change from asking for more than one read.
    if (changed && !beingRead && !m_wanted) {
        m_wanted = true;
        m_wake.notify_one();
    }
    return m_phrases;
}

void SiteFolderWatch::ReadAgain() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Also while a read is under way: it may have looked at the folder before the change.
    if (!m_wanted) {
        m_wanted = true;
        m_wake.notify_one();
    }
}

void SiteFolderWatch::SetBeforeRead(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_beforeRead = std::move(hook);
}

void SiteFolderWatch::ReaderLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // Stop and a request both wake it; stop wins when both are set.
        m_wake.wait(lock, [this] { return m_wanted || m_stopping; });
        if (m_stopping)
            return;
        m_wanted = false;
        m_reading = true;
        // Until Read takes its version, Current counts any version as being read, since the read
        // has not looked at the folder yet.
        m_readingVersion.reset();
        const std::function<void()> hook = m_beforeRead;
        // The hook and the read run unlocked, so Current and ReadAgain never wait on them.
        lock.unlock();
        if (hook)
            hook();
        Read();
        lock.lock();
        m_reading = false;
    }
}

void SiteFolderWatch::Read() {
    Clean();
    // Taken after cleaning, which can change the folder, and before reading, so a change made
    // during the read differs from m_served and asks for another read.
    const Version version = VersionNow();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_readingVersion = version;
    }
    SiteFolderContents contents = ReadSiteFolder(m_folder);
    const std::string list = m_folder + "/" + kSiteListName;
    if (contents.problems.empty()) {
        auto phrases = std::make_shared<const std::vector<SitePhrase>>(std::move(contents.phrases));
        const size_t count = phrases->size();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_phrases = std::move(phrases); // the old set lives on in answers still being sent
            m_served = version;
            m_refused.reset();
            m_refusedLines.clear();
        }
        m_log(list + " を読み直しました（" + std::to_string(count) + " フレーズ）");
        return;
    }
    std::vector<std::string> lines = {list + " に問題があるため、前のフレーズを配信し続けます:"};
    for (const SiteProblem& problem : contents.problems)
        lines.push_back("  " + FormatSiteProblem(m_folder, problem));
    bool known = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Logged only when the version or its problem lines differ from the last refusal; a
        // ReadAgain over the same faulty list logs nothing new.
        known = m_refused && version == *m_refused && lines == m_refusedLines;
        m_refused = version;
        m_refusedLines = lines;
    }
    if (!known)
        for (const std::string& line : lines)
            m_log(line);
}

void SiteFolderWatch::Clean() {
    std::string problem;
    // tryOnce: when a writer holds the lock, cleaning is skipped and problem stays empty; a lock
    // taken here is released when this function returns.
    const auto lock =
        SiteFolderLock::Take(m_folder, SiteFolderLock::Wait::tryOnce, nullptr, problem);
    if (!lock)
        return; // a writer is at work; its own cleaning or a later read will do it
    for (const std::string& name : RemoveSiteLeftovers(m_folder))
        m_log(m_folder + "/" + name + " を消しました（中断された書き込みの残り）");
}
