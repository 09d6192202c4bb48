/*
 * Runs the lame encoder as a child process without a shell and reports whether it succeeded. The
 * program is found on PATH and the argument list built before fork, so the child only sets its
 * death signal, points its input at /dev/null and calls execv. The parent waits for it, retrying
 * interrupted waits.
 */
#include "Mp3Encoder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// Example: "-a.wav" becomes "./-a.wav"; other paths pass unchanged.
std::string asArgument(const std::string& path) {
    return !path.empty() && path[0] == '-' ? "./" + path : path;
}

// The executable program on PATH, or empty; looked up before fork, where the child may only
// make async-signal-safe calls.
std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    // The bound includes folders.size(), so a trailing colon yields one last empty entry, taken
    // like any empty entry as the current folder: "/bin:" tries /bin, then ".".
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + program;
        struct stat info {};
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return "";
}

} // namespace

bool EncodeWavToMp3(const std::string& wavPath, const std::string& mp3Path) {
    const std::string lame = findOnPath("lame");
    if (lame.empty())
        return false;
    std::string program = "lame", quiet = "--quiet";
    std::string wav = asArgument(wavPath), mp3 = asArgument(mp3Path);
    char* argv[] = {program.data(), quiet.data(), wav.data(), mp3.data(), nullptr};
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // Dies with the parent; a parent already gone before this line is caught by getppid.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        // Standard input comes from /dev/null, so the encoder cannot read the server's own input.
        const int null = open("/dev/null", O_RDONLY);
        if (null >= 0)
            dup2(null, 0);
        execv(lame.c_str(), argv);
        // Reached only when execv fails; the parent reads 127 as failure like any nonzero code.
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    // A child ended by a signal is not WIFEXITED, so it counts as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
