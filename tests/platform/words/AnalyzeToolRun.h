// Runs the built sorvanta-analyze as a whole process (no shell), for the tests that hold its
// files against the program's.
#pragma once

#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The tool with args, its standard error into the file errors; its exit status (-1 when it
// did not exit).
inline int RunAnalyzeTool(const std::vector<std::string>& args, const std::string& errors) {
    const std::string tool = std::string(SORVANTA_BIN_DIR) + "/sorvanta-analyze";
    const pid_t child = fork();
    if (child == 0) {
        if (!freopen(errors.c_str(), "wb", stderr))
            _exit(126);
        std::vector<char*> argv{const_cast<char*>(tool.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(tool.c_str(), argv.data());
        _exit(127);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The whole of a file the tool wrote; empty when there is none.
inline std::string ReadToolFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
