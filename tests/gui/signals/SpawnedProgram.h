// The built program as a process of its own, as a user starts it: run from a program
// folder, in a process group of its own (as a terminal's foreground job), with its
// standard error read line by line.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

class SpawnedProgram {
public:
    // Starts executable with SIGTERM at its default, and SIGINT at its default or, with
    // interruptIgnored, ignored (as for a background job of a script), with arguments as
    // bytes (after the program's name). Environment variables are inherited. Started()
    // tells whether it runs.
    explicit SpawnedProgram(const std::string& executable, bool interruptIgnored = false,
                            const std::vector<std::string>& arguments = {});
    ~SpawnedProgram(); // kills the process if it still runs

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }

    // Reads standard error until done() holds; false when it still does not after
    // timeoutMs.
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs);
    // Reads standard error until a line holds text; false after timeoutMs or at the exit.
    bool WaitForLine(const std::string& text, int timeoutMs);
    // Lines read so far holding text.
    int CountLines(const std::string& text) const;
    // Index of the first line read so far holding text; -1 when none does.
    int FirstLine(const std::string& text) const;
    // Everything read so far, for failure messages.
    std::string Output() const;

    // To the process, or to its whole group as Ctrl+C in a terminal does.
    void Signal(int signal);
    void SignalGroup(int signal);

    // Waits for the exit, reading standard error meanwhile. False when it still runs
    // after timeoutMs; otherwise status holds waitpid's status.
    bool WaitForExit(int timeoutMs, int& status);

private:
    void ReadFor(int timeoutMs); // at most timeoutMs, less when something arrives
    bool Reaped();

    pid_t m_pid = -1;
    int m_errorFd = -1;
    std::string m_partial; // a line not yet ended
    std::vector<std::string> m_lines;
    bool m_exited = false;
    int m_status = 0; // waitpid's, once m_exited
};
