#include "Mp3Encoder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace {

std::string AsArgument(const std::string& path) {
    return !path.empty() && path[0] == '-' ? "./" + path : path;
}

} // namespace

bool EncodeWavToMp3(const std::string& wavPath, const std::string& mp3Path) {
    std::string program = "lame", quiet = "--quiet";
    std::string wav = AsArgument(wavPath), mp3 = AsArgument(mp3Path);
    char* argv[] = {program.data(), quiet.data(), wav.data(), mp3.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "lame", nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
