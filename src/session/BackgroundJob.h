// BackgroundJob: the one way to run work off the GUI thread beside the analysis run (which
// keeps its own worker, MyWorkerThread).
//
// Design. A job runs one piece of work at a time on a std::thread of its own. Everything the
// work reads it owns (copies taken by Start's caller); everything it tells its owner goes back
// through the HandBack the owner supplies: wx's CallAfter in the window, a HandBackQueue in the
// tests and the batch tool. Handed-back functions run on the owner's thread, which is the only
// thread that touches the job's owner. A newer Start or a Cancel drops the older run's result
// and its reports still on their way (they are checked on the owner's thread, when they
// arrive); the older worker is told to stop through its cancel flag and joined later, so the
// owner never waits for a run it no longer wants. The destructor cancels and joins every
// worker; handed-back functions that arrive after it are dropped, also when the hand-back
// outlives the job.
//
// Threads: Start, Cancel, Busy and the destructor on the owner's thread only. The work runs on
// the worker; its Context may be used from the worker only.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Runs a function on the owner's thread, later (never before it returns).
using HandBack = std::function<void(std::function<void()>)>;

class BackgroundJob {
public:
    // What the work sees of its run.
    class Context {
    public:
        // True once a newer Start, a Cancel or the destructor dropped this run.
        bool Cancelled() const { return m_cancel->load(); }
        // The flag itself, for code below that takes a const std::atomic<bool>*.
        const std::atomic<bool>* CancelFlag() const { return m_cancel.get(); }
        // Hands fn back to the owner's thread (progress, say); dropped with the run.
        void Report(std::function<void()> fn) const;

    private:
        friend class BackgroundJob;
        Context(std::shared_ptr<std::atomic<bool>> cancel,
                std::function<void(std::function<void()>)> post)
            : m_cancel(std::move(cancel)), m_post(std::move(post)) {}
        std::shared_ptr<std::atomic<bool>> m_cancel;
        std::function<void(std::function<void()>)> m_post;
    };

    explicit BackgroundJob(HandBack handBack);
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Runs work on a worker and done with its result on the owner's thread, unless a newer
    // Start or a Cancel came first. An older run still under way is cancelled.
    template <class Result>
    void Start(std::function<Result(const Context&)> work, std::function<void(Result&)> done) {
        StartErased([work = std::move(work), done = std::move(done)](const Context& context) {
            auto result = std::make_shared<Result>(work(context));
            return std::function<void()>([done, result] { done(*result); });
        });
    }
    // Drops the run under way (its result and reports); does not wait for its worker.
    void Cancel();
    // Drops the run under way and waits for every worker (a worker stops at its next look at
    // the cancel flag).
    void CancelAndWait();
    // A run was started and neither its result arrived nor was it dropped.
    bool Busy() const { return m_busy; }

private:
    struct Run;
    struct Shared;
    void StartErased(std::function<std::function<void()>(const Context&)> work);
    void ReapFinished(bool wait);

    HandBack m_handBack;
    std::shared_ptr<Shared> m_shared; // the current run's number; read by handed-back functions
    std::vector<std::unique_ptr<Run>> m_runs; // workers not yet joined; the last may be current
    bool m_busy = false;
};
