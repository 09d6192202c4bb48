// sorvanta-analyze --model --take on the speech fixture: the model as its own take is scored,
// silence has no voice, and a take of another rate or missing arguments are refused without
// a shadowing.json. (The window's own lines for the same take: the shadowing GUI test.)
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AnalyzeToolRun.h"
#include "platform/WavFileWriter.h"

namespace {

const std::string kSpeech = SORVANTA_TEST_DATA "/speech_44k.wav";

TEST(AnalyzeShadowing, WritesTheCoachsResultAndRefusesWhatItCannotCompare) {
    char name[] = "/tmp/sorvanta analyze shadowing XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::string folder = name;
    const std::string silence = folder + "/silence.wav";
    ASSERT_TRUE(WriteMonoWavFile(silence, std::vector<int16_t>(44100 * 2, 0), 44100));
    const std::string out = folder + "/out";
    const std::string json = out + "/shadowing.json";
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* json; // "" when none is written
    } cases[] = {
        {{"--model", kSpeech, "--take", kSpeech, out},
         0,
         "{\"status\": \"scored\", \"overall\": 100, \"intonation\": 100, \"rhythm\": 100, "
         "\"intensity\": 100, \"advice\": [], \"words\": []}\n"},
        {{"--model", kSpeech, "--take", silence, out},
         0,
         "{\"status\": \"no-voice\", \"advice\": [], \"words\": []}\n"},
        {{"--model", silence, "--take", kSpeech, out}, 5, ""},
        {{"--model", kSpeech, "--take", SORVANTA_TEST_DATA "/speech_16k.wav", out}, 2, ""},
        {{"--model", kSpeech, out}, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[c.args.size() - 2]);
        std::filesystem::remove(json);
        EXPECT_EQ(RunAnalyzeTool(c.args, folder + "/errors.txt"), c.status)
            << ReadToolFile(folder + "/errors.txt");
        EXPECT_EQ(ReadToolFile(json), c.json);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
