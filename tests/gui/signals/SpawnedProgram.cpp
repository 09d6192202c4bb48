/*
 * Spawns a program with posix_spawn in a process group of its own, with its standard error sent
 * into a pipe whose read end is kept here, and splits that output into lines. ReadFor is the only
 * reader: each call polls once, appends one read to m_partial and moves every finished line into
 * m_lines; a read of zero or an error closes the pipe, and m_errorFd of -1 then means no more
 * output. WaitUntil and WaitForExit loop on ReadFor up to a steady-clock deadline. Reaped stores
 * the status once, after which signals and the destructor's kill are skipped.
 */
#include "SpawnedProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Clamped to 0 once the deadline has passed, so callers test for 0 and never hand poll a negative
// timeout, which would block without limit.
int MillisecondsLeft(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

} // namespace

SpawnedProgram::SpawnedProgram(const std::string& executable, bool interruptIgnored,
                               const std::vector<std::string>& arguments) {
    int fds[2];
    // On failure m_pid and m_errorFd both stay -1, so Started() is false.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on descriptor 2 does not carry O_CLOEXEC, so it is the only pipe end that
    // survives exec in the child.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGTERM);
    if (!interruptIgnored)
        sigaddset(&defaults, SIGINT);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // An empty mask, so the child does not inherit signals blocked in the test process.
    posix_spawnattr_setsigmask(&attributes, &none);
    // Group 0 makes the child's pid its group id, which kill(-m_pid, ...) relies on.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK |
                                              POSIX_SPAWN_SETPGROUP);
    // A signal not reset to its default keeps the parent's disposition across exec only
    // when it is ignored: so the parent ignores SIGINT for the moment of the spawn.
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    if (interruptIgnored)
        sigaction(SIGINT, &ignore, &previous);
    std::vector<char*> argv{const_cast<char*>(executable.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&m_pid, executable.c_str(), &actions, &attributes, argv.data(), environ) != 0)
        m_pid = -1;
    if (interruptIgnored)
        sigaction(SIGINT, &previous, nullptr);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read end would never reach end of file after the
    // child exits.
    close(fds[1]);
    m_errorFd = fds[0];
}

SpawnedProgram::~SpawnedProgram() {
    if (m_pid > 0 && !m_exited) {
        kill(-m_pid, SIGKILL); // with whatever it started in its group
        int status = 0;
        // Reaps the killed child so no zombie is left.
        waitpid(m_pid, &status, 0);
    }
    if (m_errorFd >= 0)
        close(m_errorFd);
}

void SpawnedProgram::ReadFor(int timeoutMs) {
    pollfd entry{m_errorFd, POLLIN, 0};
    // A hang-up with no data still makes poll return above 0, so the read below returns 0 and
    // closes the descriptor.
    if (m_errorFd < 0 || poll(&entry, 1, timeoutMs) <= 0)
        return;
    char buffer[4096];
    const ssize_t count = read(m_errorFd, buffer, sizeof buffer);
    if (count <= 0) {
        close(m_errorFd); // the program has closed its end
        m_errorFd = -1;
        return;
    }
    m_partial.append(buffer, size_t(count));
    // With m_partial "ab\ncd", "ab" goes to m_lines and "cd" stays in m_partial.
    for (size_t end; (end = m_partial.find('\n')) != std::string::npos;) {
        m_lines.push_back(m_partial.substr(0, end));
        m_partial.erase(0, end + 1);
    }
}

bool SpawnedProgram::WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        // done() is tested before the deadline, so a condition met at expiry still yields true.
        if (MillisecondsLeft(end) == 0)
            return false;
        if (m_errorFd >= 0)
            ReadFor(std::min(20, MillisecondsLeft(end)));
        else
            usleep(20000);
    }
    return true;
}

bool SpawnedProgram::WaitForLine(const std::string& text, int timeoutMs) {
    // Standard error closes at the exit: no line can come after it.
    return WaitUntil([&] { return CountLines(text) > 0 || m_errorFd < 0; }, timeoutMs) &&
           CountLines(text) > 0;
}

int SpawnedProgram::CountLines(const std::string& text) const {
    int count = 0;
    for (const std::string& line : m_lines)
        count += line.find(text) != std::string::npos;
    return count;
}

int SpawnedProgram::FirstLine(const std::string& text) const {
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].find(text) != std::string::npos)
            return int(i);
    return -1;
}

std::string SpawnedProgram::Output() const {
    std::string all;
    for (const std::string& line : m_lines)
        all += line + "\n";
    // The unended tail comes last, with no newline added.
    return all + m_partial;
}

void SpawnedProgram::Signal(int signal) {
    // Once reaped, the pid may belong to another process, so no signal is sent.
    if (m_pid > 0 && !m_exited)
        kill(m_pid, signal);
}

void SpawnedProgram::SignalGroup(int signal) {
    if (m_pid > 0 && !m_exited)
        kill(-m_pid, signal);
}

bool SpawnedProgram::Reaped() {
    if (!m_exited && m_pid > 0 && waitpid(m_pid, &m_status, WNOHANG) == m_pid)
        m_exited = true;
    return m_exited;
}

bool SpawnedProgram::WaitForExit(int timeoutMs, int& status) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!Reaped()) {
        if (MillisecondsLeft(end) == 0)
            return false;
        // Draining while waiting keeps the child from blocking on a full pipe before it can exit.
        ReadFor(10);
        if (m_errorFd < 0)
            usleep(5000); // standard error is closed: only the exit is left to wait for
    }
    status = m_status;
    // At most 20 × 100 ms after the exit, ending sooner at end of file.
    for (int i = 0; i < 20 && m_errorFd >= 0; ++i)
        ReadFor(100); // whatever was written last
    return true;
}
