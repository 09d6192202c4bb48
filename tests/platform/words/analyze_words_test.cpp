// sorvanta-analyze --script on the aligner's speech: words.tsv with every word as written,
// in order, near the synthesizer's times; a script that is not the recording's, and none.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AnalyzeToolRun.h"
#include "core/text/TabSeparated.h"
#include "core/text/TextLines.h"

namespace {

// Runs the built sorvanta-analyze through RunAnalyzeTool on a 44.1 kHz recording and checks the
// files it writes to an output folder. Each test gets its own temporary folder, which SetUp makes
// and TearDown removes. write puts the script files into that folder. run keeps the tool's
// standard error in m_errors, and the expectations read that text. With the recording's own
// script, words.tsv must hold the eleven words as written, in order and with three-decimal times.
// At least nine of the start times must fall within 50 ms of the synthesizer's truth. A foreign
// script, no script, or a script that cannot be used must give the stated exit statuses and must
// leave no words.tsv.
class AnalyzeWords : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place. The resulting folder name contains
        // blanks, and because RunAnalyzeTool uses execv with no shell, each path still reaches the
        // tool as a single argument.
        char name[] = "/tmp/sorvanta analyze words XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        m_folder = name;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string write(const std::string& name, const std::string& text) {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(m_folder + "/" + name, std::ios::binary) << text;
        return m_folder + "/" + name;
    }
    // Runs the tool; its standard error goes to a file of this test's own folder.
    int run(const std::vector<std::string>& args) {
        // Every run reuses the same file, and freopen with "wb" truncates it, so m_errors holds
        // only the latest run's standard error.
        const std::string errors = m_folder + "/errors.txt";
        const int status = RunAnalyzeTool(args, errors);
        m_errors = ReadToolFile(errors);
        return status;
    }
    std::string m_folder;
    std::string m_errors;
};

const std::string kSpeech = std::string(SORVANTA_WORD_SPEECH) + "/numbers_us_44k.wav";
const char* const kScript = "Please give me 25 dollars, and I'll appreciate it very much.";

TEST_F(AnalyzeWords, WritesEveryWordAsWrittenWithItsTimes) {
    // The script starts with a UTF-8 byte order mark, ends its lines with CRLF and has a second
    // line in Japanese. Even so, the tool must report 11 words, matching the eleven written forms
    // below, punctuation included.
    const std::string script =
        write("script.txt", "\xEF\xBB\xBF" + std::string(kScript) + "\r\nお願いします。\r\n");
    const std::string out = m_folder + "/out";
    ASSERT_EQ(run({"--script", script, kSpeech, out}), 0) << m_errors;
    // The tool's progress message must carry the word count 11.
    EXPECT_NE(m_errors.find("語の位置を求めました。(11 語)"), std::string::npos) << m_errors;
    EXPECT_TRUE(std::filesystem::exists(out + "/tracks.csv"));

    const std::vector<std::string> lines = SplitLines(ReadToolFile(out + "/words.tsv"));
    const std::vector<std::string> truth =
        SplitLines(ReadToolFile(std::string(SORVANTA_WORD_SPEECH) + "/numbers_us.truth"));
    const char* const written[] = {"Please", "give",       "me", "25",   "dollars,", "and",
                                   "I'll",   "appreciate", "it", "very", "much."};
    ASSERT_EQ(lines.size(), 11u);
    int close = 0;
    double previousEnd = 0.0;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const std::vector<std::string> fields = SplitTabs(lines[i]);
        ASSERT_EQ(fields.size(), 4u);
        EXPECT_EQ(fields[0], written[i]);
        const double start = std::stod(fields[1]);
        const double end = std::stod(fields[2]);
        // The number of characters from the point to the end must be 4, that is, a point and three
        // digits. For example, "1.234" has size 5 and its point is at index 1, which gives 4.
        // Without a point, find returns npos and the unsigned difference cannot be 4.
        EXPECT_EQ(fields[1].size() - fields[1].find('.'), 4u); // three decimals
        EXPECT_LT(start, end);
        // A word may start exactly where the previous one ends; the 1e-9 allows for rounding in
        // stod.
        EXPECT_GE(start, previousEnd - 1e-9);
        previousEnd = end;
        EXPECT_TRUE(fields[3] == "aligned" || fields[3] == "estimated");
        // Row i of the truth file gives word i's start in its second column. A start within 50 ms
        // of it counts as close.
        close += std::fabs(start - std::stod(SplitTabs(truth[i]).at(1))) <= 0.05 ? 1 : 0;
    }
    EXPECT_GE(close, 9);
}

TEST_F(AnalyzeWords, AnotherScriptOrNoneWritesNoWords) {
    const std::string out = m_folder + "/out";
    const std::string other =
        write("other.txt", "We'll meet at 7:30 on the 1st of May, won't we?\n");
    std::filesystem::create_directories(out);
    // A stale words.tsv is planted, so a mismatched run is checked to remove it, not merely to
    // skip writing it.
    write("out/words.tsv", "old\n"); // left by an earlier run
    // A script that does not match gives exit status 4, but the tool still writes tracks.csv.
    EXPECT_EQ(run({"--script", other, kSpeech, out}), 4);
    EXPECT_NE(m_errors.find("スクリプトと音声が一致しないため、語の位置を表示できません。"),
              std::string::npos)
        << m_errors;
    EXPECT_FALSE(std::filesystem::exists(out + "/words.tsv"));
    EXPECT_TRUE(std::filesystem::exists(out + "/tracks.csv"));

    const std::string plain = m_folder + "/plain";
    EXPECT_EQ(run({kSpeech, plain}), 0) << m_errors;
    EXPECT_FALSE(std::filesystem::exists(plain + "/words.tsv"));
    // Without --script, no message containing 語 may appear at all.
    EXPECT_EQ(m_errors.find("語"), std::string::npos) << m_errors;

    // A missing script file, bytes that are not text, and --script with no value after it all give
    // exit status 1.
    EXPECT_EQ(run({"--script", m_folder + "/missing.txt", kSpeech, out}), 1);
    EXPECT_EQ(run({"--script", write("binary.txt", std::string("\xff\xfe\x00", 3)), kSpeech, out}),
              1);
    EXPECT_EQ(run({kSpeech, out, "--script"}), 1);
}

} // namespace
