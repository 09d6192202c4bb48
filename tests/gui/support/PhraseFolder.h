// A temporary program folder for the tests that fetch: its name holds blanks and shell
// characters, it links the real nkf and lame, it is marked portable (a copy of the program
// started from it keeps its data there), and the frame uses it while it exists.
#pragma once

#include <string>

class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder(); // removes the folder and the override

    const std::string& Path() const { return m_path; } // ends in "/"
    std::string File(const std::string& name) const { return m_path + name; }
    bool Exists(const std::string& name) const;
    std::string Read(const std::string& name) const; // whole file; empty when missing
    void Write(const std::string& name, const std::string& bytes) const;

private:
    std::string m_path;
};
