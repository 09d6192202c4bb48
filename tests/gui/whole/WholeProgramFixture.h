// The whole program against the local phrase site: a shown main window, a temporary
// program folder with the real nkf and lame, SDL's file-writing audio driver.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PhraseSite.h"
#include "PhraseFolder.h"

class MyFrame;

extern const std::string kRunStarted;
extern const std::string kRunFinished;
extern const std::string kRunInterrupted;
extern const std::string kNothingToAnalyse;

class WholeProgramTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pumps events until the log holds text at line `from` or later; false after timeoutMs.
    bool WaitForLog(const std::string& text, int timeoutMs = 30000, int from = 0);
    // Start-up as the program does it, until the first run and the words' alignment after it
    // have finished.
    void StartUpAndWait();
    // Index of the first log line equal to text, from `from` on; -1 when absent.
    int LogIndex(const std::string& text, int from = 0);
    // A WAV made by sox in the program folder (sox arguments after the output's format).
    std::string MakeWav(const std::string& name, const std::string& format,
                        const std::string& effect);
    void LoadFile(const std::string& path);
    std::vector<int16_t> AudioWritten();
    // What the driver was given from the first place where the first `n` samples of `sound`
    // stand (empty when they never reached it): while the device is open but not yet started
    // the driver writes silence, as much as the machine's load lets it.
    std::vector<int16_t> AudioWrittenFrom(const int16_t* sound, int n);

    TempProgramFolder folder;
    std::unique_ptr<PhraseSite> site;
    MyFrame* frame = nullptr;
};
