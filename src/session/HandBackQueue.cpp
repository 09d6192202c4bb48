// The hand-back of the batch tool and the tests: a locked queue of functions.
#include "session/HandBackQueue.h"

#include <utility>

HandBack HandBackQueue::Poster() {
    // The lambda captures this, so the queue must outlive every copy of the returned HandBack. The
    // notify comes after the lock is released, so the woken thread can take the lock at once.
    return [this](std::function<void()> fn) {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_functions.push_back(std::move(fn));
        }
        m_arrived.notify_one();
    };
}

bool HandBackQueue::RunNext(std::chrono::milliseconds timeout) {
    std::deque<std::function<void()>> arrived;
    {
        std::unique_lock<std::mutex> hold(m_lock);
        if (!m_arrived.wait_for(hold, timeout, [this] { return !m_functions.empty(); }))
            return false;
        // Swapping takes the whole batch and runs it outside the lock, so a function may post
        // further functions without deadlock; those run on a later RunNext.
        arrived.swap(m_functions);
    }
    for (auto& fn : arrived)
        fn();
    return true;
}

bool HandBackQueue::RunUntil(const std::function<bool()>& until,
                             std::chrono::milliseconds timeout) {
    // until is checked before each batch, so an until that is already true returns at once.
    while (!until()) {
        if (!RunNext(timeout))
            return false;
    }
    return true;
}
