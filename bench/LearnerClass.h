// A class of learners for the phrase site's benchmarks: each on a thread of its own, all
// waiting at one gate; when it opens, each fetches the day's page and then its recording.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

struct ClassTimes {
    double slowest = 0.0; // seconds from the start to the last learner's last byte
    double median = 0.0;
    int incomplete = 0; // answers that were not a whole 200 response
};

class LearnerClass {
public:
    using Clock = std::chrono::steady_clock;

    // Starts the learners and returns when all of them wait at the gate.
    LearnerClass(int port, int learners, int timeoutSeconds);
    ~LearnerClass();
    LearnerClass(const LearnerClass&) = delete;
    LearnerClass& operator=(const LearnerClass&) = delete;

    // Opens the gate for every learner at once; the moment it opened.
    Clock::time_point Start();
    // Waits for every learner; their times from the start.
    ClassTimes Finish();

private:
    struct Learner {
        Clock::time_point done;
        int incomplete = 0;
    };
    void Fetch(Learner& learner);

    int m_port;
    int m_timeoutSeconds;
    std::mutex m_mutex;
    std::condition_variable m_gate;
    bool m_open = false;
    int m_waiting = 0;
    Clock::time_point m_start;
    std::vector<Learner> m_learners;
    std::vector<std::thread> m_threads;
};
