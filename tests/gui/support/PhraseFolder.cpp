/*
 * Makes a fresh folder under /tmp, links nkf and lame from the build's binary folder into it,
 * marks it portable and points the program-folder override at it. The destructor clears the
 * override before it deletes the folder, and every helper works on names inside it.
 */
#include "PhraseFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ProgramFolder.h"

TempProgramFolder::TempProgramFolder() {
    char name[] = "/tmp/sorvanta phrase; $(touch pwned) 'q' XXXXXX";
    // On failure m_path stays empty, so File() yields bare names relative to the working directory
    // and no tool links or override are made.
    if (!mkdtemp(name)) {
        ADD_FAILURE() << "mkdtemp failed";
        return;
    }
    m_path = std::string(name) + "/";
    for (const char* tool : {"nkf", "lame"}) {
        const std::string target = std::string(SORVANTA_BIN_DIR) + "/" + tool;
        EXPECT_EQ(symlink(target.c_str(), File(tool).c_str()), 0) << target;
    }
    // A copy of the program started from here keeps its data here too.
    Write("portable", "");
    SetProgramFolderOverride(m_path);
}

TempProgramFolder::~TempProgramFolder() {
    SetProgramFolderOverride("");
    // Removal errors are ignored so that the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

bool TempProgramFolder::Exists(const std::string& name) const {
    return std::filesystem::exists(File(name));
}

std::string TempProgramFolder::Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void TempProgramFolder::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
}
