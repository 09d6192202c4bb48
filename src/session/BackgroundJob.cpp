// The one background-job idiom: runs, their cancel flags, and results that reach the owner
// only while their run is the current one.
#include "session/BackgroundJob.h"

#include <thread>

// Read and written on the owner's thread only (Start, Cancel and the handed-back functions);
// shared so that a function handed back after the job is gone can still tell.
struct BackgroundJob::Shared {
    int current = 0;   // the number of the run whose results are wanted
    bool alive = true; // the job still exists
};

struct BackgroundJob::Run {
    std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool> finished{false}; // the worker's last step is under way or done
    std::thread worker;
};

void BackgroundJob::Context::Report(std::function<void()> fn) const {
    m_post(std::move(fn));
}

BackgroundJob::BackgroundJob(HandBack handBack)
    : m_handBack(std::move(handBack)), m_shared(std::make_shared<Shared>()) {}

BackgroundJob::~BackgroundJob() {
    m_shared->alive = false;
    CancelAndWait();
}

void BackgroundJob::StartErased(std::function<std::function<void()>(const Context&)> work) {
    Cancel();
    ReapFinished(false);
    const int number = m_shared->current;
    m_busy = true;
    auto run = std::make_unique<Run>();
    Run* self = run.get();
    // Wraps fn so that it runs on the owner's thread only while this run is still wanted.
    auto post = [handBack = m_handBack, shared = m_shared, number](std::function<void()> fn) {
        handBack([shared, number, fn = std::move(fn)] {
            if (shared->alive && shared->current == number)
                fn();
        });
    };
    Context context(self->cancel, post);
    self->worker = std::thread([this, self, context, post, work = std::move(work)] {
        std::function<void()> deliver = work(context);
        std::function<void()> finish = [this, deliver = std::move(deliver)] {
            m_busy = false;
            ReapFinished(false);
            deliver();
        };
        // Marked before the hand-back: the owner may join this worker as soon as the result
        // arrives, and the join then waits only for these last steps.
        self->finished = true;
        post(std::move(finish));
    });
    m_runs.push_back(std::move(run));
}

void BackgroundJob::Cancel() {
    ++m_shared->current;
    m_busy = false;
    for (const auto& run : m_runs)
        *run->cancel = true;
}

void BackgroundJob::CancelAndWait() {
    Cancel();
    ReapFinished(true);
}

void BackgroundJob::ReapFinished(bool wait) {
    for (auto it = m_runs.begin(); it != m_runs.end();) {
        if (!wait && !(*it)->finished) {
            ++it;
            continue;
        }
        if ((*it)->worker.joinable())
            (*it)->worker.join();
        it = m_runs.erase(it);
    }
}
