// HandBackQueue: a HandBack for a thread without an event loop (the batch tool, the tests):
// workers put functions in, the owner's thread takes them out and runs them in order.
// Thread-safe.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "session/BackgroundJob.h"

class HandBackQueue {
public:
    // Puts functions into this queue; the queue must outlive every job that uses it.
    HandBack Poster();
    // Runs the functions that have arrived, waiting up to timeout for the first; false when
    // none came in time.
    bool RunNext(std::chrono::milliseconds timeout);
    // Runs what arrives until until() is true, or timeout passes without anything arriving
    // (false then).
    bool RunUntil(const std::function<bool()>& until,
                  std::chrono::milliseconds timeout = std::chrono::minutes(5));

private:
    std::mutex m_lock; // protects m_functions
    std::condition_variable m_arrived;
    std::deque<std::function<void()>> m_functions;
};
