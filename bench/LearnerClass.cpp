/*
 * Runs a fixed number of learner threads that block at one condition-variable gate until Start
 * opens it; then each fetches two site paths in turn. The constructor returns only once every
 * thread has counted itself in m_waiting, so Start's timestamp leaves out thread start-up. Each
 * thread writes only its own Learner, which Finish reads after joining.
 */
#include "LearnerClass.h"

#include <algorithm>

#include "SiteLoadClient.h"

LearnerClass::LearnerClass(int port, int learners, int timeoutSeconds)
    : m_port(port), m_timeoutSeconds(timeoutSeconds), m_learners(size_t(learners)) {
    for (Learner& learner : m_learners)
        m_threads.emplace_back([this, &learner] { Fetch(learner); });
    std::unique_lock<std::mutex> lock(m_mutex);
    m_gate.wait(lock, [this] { return m_waiting == int(m_learners.size()); });
}

LearnerClass::~LearnerClass() {
    // Opens the gate if nobody did, so the waiting threads can finish and the joins return.
    Start();
    for (std::thread& thread : m_threads)
        if (thread.joinable())
            thread.join();
}

void LearnerClass::Fetch(Learner& learner) {
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_waiting;
        m_gate.notify_all();
        m_gate.wait(lock, [this] { return m_open; });
    }
    for (const char* path : {"/english/daily/index.html", "/english/daily/phraseload.mp3"})
        if (!GetFromSite(m_port, path, m_timeoutSeconds).complete)
            ++learner.incomplete;
    learner.done = Clock::now();
}

LearnerClass::Clock::time_point LearnerClass::Start() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_open) {
        m_open = true;
        m_start = Clock::now();
        m_gate.notify_all();
    }
    return m_start;
}

ClassTimes LearnerClass::Finish() {
    for (std::thread& thread : m_threads)
        thread.join();
    ClassTimes times;
    std::vector<double> seconds;
    for (const Learner& learner : m_learners) {
        seconds.push_back(std::chrono::duration<double>(learner.done - m_start).count());
        times.incomplete += learner.incomplete;
    }
    std::sort(seconds.begin(), seconds.end());
    if (!seconds.empty()) {
        times.slowest = seconds.back();
        // With four learners this takes index 2, the upper of the two middle times.
        times.median = seconds[seconds.size() / 2];
    }
    return times;
}
