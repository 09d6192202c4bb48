// Keeping buffers out of forked children: rewriting an advised buffer after a fork takes no
// copy-on-write faults, memory shared with other objects stays inherited, and a released
// buffer (about to be freed, its pages back to the heap) is inherited again.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <vector>

#include "platform/ChildProcessMemory.h"

namespace {

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Forks a child that ends at once, then rewrites the buffer; the page faults that takes.
long faultsOfRewriteAfterFork(std::vector<double>& buffer) {
    pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    const long before = minorFaults();
    std::fill(buffer.begin(), buffer.end(), 2.0);
    return minorFaults() - before;
}

TEST(ChildProcessMemory, AnAdvisedBufferIsRewrittenAfterAForkWithoutFaults) {
    const size_t count = (8 << 20) / sizeof(double);
    const long pages = long(count * sizeof(double) / 4096);
    std::vector<double> plain(count, 1.0);
    std::vector<double> advised(count, 1.0);
    KeepOutOfChildProcesses(advised.data(), count * sizeof(double));
    const long plainFaults = faultsOfRewriteAfterFork(plain);
    const long advisedFaults = faultsOfRewriteAfterFork(advised);
    EXPECT_LT(advisedFaults, plainFaults);
    EXPECT_LE(advisedFaults, pages / 20);
}

// A small object shares its page with others: the advice must not take it from the child.
TEST(ChildProcessMemory, PartsOfPagesStayInherited) {
    std::vector<double> small(64, 42.0);
    KeepOutOfChildProcesses(small.data(), small.size() * sizeof(double));
    KeepOutOfChildProcesses(nullptr, 1 << 20); // nothing happens
    pid_t child = fork();
    if (child == 0)
        _exit(small[10] == 42.0 ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child could not read the object";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// waitpid's status of a forked child that reads the middle of the buffer.
int statusOfChildReading(const std::vector<double>& buffer) {
    pid_t child = fork();
    if (child == 0)
        _exit(buffer[buffer.size() / 2] == 42.0 ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(ChildProcessMemory, AReleasedBufferIsInheritedAgain) {
    std::vector<double> buffer((1 << 20) / sizeof(double), 42.0);
    ChildProcessExclusion exclusion;
    exclusion.Add(buffer.data(), buffer.size() * sizeof(double));
    const int whileExcluded = statusOfChildReading(buffer);
    ASSERT_TRUE(WIFSIGNALED(whileExcluded)) << "the child could read a buffer kept out of it";
    EXPECT_EQ(WTERMSIG(whileExcluded), SIGSEGV);

    exclusion.Release();
    const int released = statusOfChildReading(buffer);
    ASSERT_TRUE(WIFEXITED(released)) << "the child could not read the released buffer";
    EXPECT_EQ(WEXITSTATUS(released), 0);
}

} // namespace
