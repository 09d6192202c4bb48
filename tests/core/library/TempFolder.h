// A temporary folder for the library tests, removed with everything in it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

class TempFolder {
public:
    TempFolder() {
        char name[] = "/tmp/sorvanta library XXXXXX";
        if (mkdtemp(name))
            m_path = std::string(name) + "/";
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + name; }
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(File(name), std::ios::binary) << bytes;
        return File(name);
    }

private:
    std::string m_path;
};

// The start of a WAV file as far as telling its kind goes.
inline std::string WavStart() {
    return std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16);
}
