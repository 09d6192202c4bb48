// The one background-job idiom: a result reaches the owner's thread through its hand-back, a
// newer start or a cancel drops the older result and reports, the destructor joins.
#include "session/BackgroundJob.h"
#include "session/HandBackQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Work that waits until released (or cancelled) and then returns value.
std::function<int(const BackgroundJob::Context&)> heldWork(std::atomic<bool>& release, int value) {
    return [&release, value](const BackgroundJob::Context& context) {
        while (!release && !context.Cancelled())
            std::this_thread::yield();
        return value;
    };
}

} // namespace

TEST(BackgroundJobTest, ResultArrivesOnTheOwnersThreadThroughTheHandBack) {
    HandBackQueue queue;
    BackgroundJob job(queue.Poster());
    std::vector<int> results;
    std::thread::id where;
    job.Start<int>([](const BackgroundJob::Context&) { return 42; },
                   [&](int& value) {
                       results.push_back(value);
                       where = std::this_thread::get_id();
                   });
    EXPECT_TRUE(job.Busy());
    ASSERT_TRUE(queue.RunUntil([&] { return !results.empty(); }, 60s));
    EXPECT_EQ(results, std::vector<int>{42});
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_FALSE(job.Busy());
}

TEST(BackgroundJobTest, NewerStartDropsTheOlderResultAndItsReports) {
    HandBackQueue queue;
    BackgroundJob job(queue.Poster());
    std::atomic<bool> releaseFirst{false};
    std::atomic<bool> firstSawCancel{false};
    std::vector<int> results;
    std::vector<int> reports;
    job.Start<int>(
        [&](const BackgroundJob::Context& context) {
            context.Report([&] { reports.push_back(1); });
            while (!releaseFirst && !context.Cancelled())
                std::this_thread::yield();
            firstSawCancel = context.Cancelled();
            context.Report([&] { reports.push_back(2); }); // after the drop: never arrives
            return 1;
        },
        [&](int& value) { results.push_back(value); });
    job.Start<int>([](const BackgroundJob::Context&) { return 2; },
                   [&](int& value) { results.push_back(value); });
    ASSERT_TRUE(queue.RunUntil([&] { return !results.empty(); }, 60s));
    job.CancelAndWait(); // the first worker is joined: all it posted is in the queue
    queue.RunNext(0ms);
    EXPECT_TRUE(firstSawCancel);
    EXPECT_EQ(results, std::vector<int>{2});
    EXPECT_TRUE(reports.empty()) << "a report of the dropped run arrived";
}

TEST(BackgroundJobTest, CancelDropsTheResultAndTheWorkSeesTheFlag) {
    HandBackQueue queue;
    BackgroundJob job(queue.Poster());
    std::atomic<bool> release{false};
    bool delivered = false;
    job.Start<int>(heldWork(release, 7), [&](int&) { delivered = true; });
    job.Cancel();
    EXPECT_FALSE(job.Busy());
    job.CancelAndWait(); // returns only because the work saw its flag
    queue.RunNext(0ms);
    EXPECT_FALSE(delivered);
}

TEST(BackgroundJobTest, DestructorJoinsAndLateHandBacksAreDropped) {
    HandBackQueue queue;
    std::atomic<bool> release{false};
    bool delivered = false;
    {
        BackgroundJob job(queue.Poster());
        job.Start<int>(heldWork(release, 3), [&](int&) { delivered = true; });
        release = true;
        // The worker may post its result before the job goes; it must not run then.
    }
    queue.RunNext(0ms);
    EXPECT_FALSE(delivered);
}

TEST(BackgroundJobTest, ReportsArriveInOrderBeforeTheResult) {
    HandBackQueue queue;
    BackgroundJob job(queue.Poster());
    std::vector<int> seen;
    job.Start<int>(
        [&](const BackgroundJob::Context& context) {
            for (int percent : {10, 50, 90})
                context.Report([&seen, percent] { seen.push_back(percent); });
            return 100;
        },
        [&](int& value) { seen.push_back(value); });
    ASSERT_TRUE(queue.RunUntil([&] { return seen.size() == 4; }, 60s));
    EXPECT_EQ(seen, (std::vector<int>{10, 50, 90, 100}));
}
