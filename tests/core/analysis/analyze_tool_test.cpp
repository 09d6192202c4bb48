// sorvanta-analyze run as a child process on fixture recordings: the files it writes, and
// its messages and exit status for recordings the program refuses.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AnalysisFixture.h"
#include "core/analysis/FrameAnalysis.h"
#include "core/analysis/ParameterReport.h"
#include "core/analysis/LevelMaps.h"

namespace {

// A status of -1 means the child did not exit normally; errors holds all it wrote to standard
// error.
struct ToolRun {
    int status = -1;
    std::string errors;
};

// Reads the whole file as bytes; a file that cannot be opened gives an empty string, so
// comparisons fail instead of throwing.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the tool with the given arguments (no shell), its standard error read through a
// pipe: tests of this file run side by side, so no shared file holds it.
ToolRun runTool(const std::vector<std::string>& args) {
    std::string tool = std::string(SORVANTA_BIN_DIR) + "/sorvanta-analyze";
    int errorsPipe[2];
    if (pipe(errorsPipe) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {};
    }
    pid_t child = fork();
    if (child == 0) {
        // In the child, standard error goes into the pipe, and both original descriptors are
        // closed so that only descriptor 2 holds the write end.
        dup2(errorsPipe[1], 2);
        close(errorsPipe[0]);
        close(errorsPipe[1]);
        // execv takes non-const char pointers, hence the casts. argv[0] is the tool's path, and
        // the list must end with nullptr.
        std::vector<char*> argv{const_cast<char*>(tool.c_str())};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(tool.c_str(), argv.data());
        // This is reached only if execv fails. _exit skips the copied test process's exit handlers
        // and buffers, and 127 becomes the status.
        _exit(127);
    }
    // The parent must close its write end, or read would never see end of file while a writer
    // remained.
    close(errorsPipe[1]);
    ToolRun run;
    char buffer[4096];
    ssize_t got;
    // Reading runs to end of file and retries reads interrupted by a signal. Draining before
    // waitpid keeps a child with much output from blocking on a full pipe.
    while ((got = read(errorsPipe[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0) {
            run.errors.append(buffer, static_cast<size_t>(got));
        }
    }
    close(errorsPipe[0]);
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    // The exit code is taken only for a normal exit; a child ended by a signal gives -1.
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    return run;
}

std::string outputDir(const std::string& name) {
    std::string dir = ::testing::TempDir() + "sorvanta_analyze_" + name;
    // Leftovers from an earlier run are removed, so each test sees only this run's files and can
    // check that none were made.
    std::filesystem::remove_all(dir);
    return dir;
}

// The float64 payload of an .npy file after checking its header's shape.
std::vector<double> npyValues(const std::string& path, const std::string& shape) {
    // An NPY version 1 file is the 6-byte magic, two version bytes, a little-endian 16-bit header
    // length at bytes 8 and 9, and the header text from byte 10. For example, a length of 118 puts
    // the payload at byte 128.
    std::string bytes = readFile(path);
    EXPECT_EQ(bytes.compare(0, 6, "\x93NUMPY"), 0) << path;
    size_t headerLength =
        static_cast<unsigned char>(bytes[8]) + 256 * static_cast<unsigned char>(bytes[9]);
    std::string header = bytes.substr(10, headerLength);
    EXPECT_NE(header.find("'descr': '<f8'"), std::string::npos) << header;
    EXPECT_NE(header.find("'shape': " + shape), std::string::npos) << header;
    // The header is padded so the payload starts on a 64-byte boundary.
    EXPECT_EQ((10 + headerLength) % 64, 0u);
    // The value count is the payload's bytes divided by 8; the payload's raw bytes are copied into
    // the doubles.
    std::vector<double> values((bytes.size() - 10 - headerLength) / 8);
    std::memcpy(values.data(), bytes.data() + 10 + headerLength, values.size() * 8);
    return values;
}

// The tool's files must equal, byte for byte, the same steps run in this process.
TEST(AnalyzeTool, WritesTheRunOfARecording) {
    std::string dir = outputDir("speech16k");
    ToolRun run = runTool({fixturePath("speech_16k.wav"), dir});
    ASSERT_EQ(run.status, 0) << run.errors;

    // The same analysis in this process.
    LoadedRecording loaded = loadFixture("speech_16k.wav");
    ASSERT_EQ(loaded.loadStatus, kLoadDone);
    CWorkMemory& work = *loaded.work;
    int d = work.m_repeatTimes;
    // The slice is copied right after loading, before the full run, so it is compared as it stands
    // at load.
    std::vector<double> slice(work.m_wideSliceDb, work.m_wideSliceDb + 1024);
    std::string report = FormatParameterReport(*loaded.wave, work);
    AnalyzeAllFrames(work, loaded.wave->m_noiseParameter);
    finishMaps(work);

    EXPECT_EQ(readFile(dir + "/report.txt"), report);
    // The shape string is d frames by 1024 entries; for example, d = 100 gives "(100, 1024)".
    std::string shape = "(" + std::to_string(d) + ", 1024)";
    // The maps must be exactly equal: the tool must reach the same numbers as this process.
    EXPECT_EQ(npyValues(dir + "/win_db.npy", shape),
              std::vector<double>(work.m_winDbMap, work.m_winDbMap + d * 1024));
    EXPECT_EQ(npyValues(dir + "/wide_db.npy", shape),
              std::vector<double>(work.m_wideDbMap, work.m_wideDbMap + d * 1024));
    EXPECT_EQ(npyValues(dir + "/slice_db.npy", "(1024,)"), slice);

    std::string tracks = readFile(dir + "/tracks.csv");
    // rfind at 0 is a prefix test: the header line, then a first row for frame 0.
    EXPECT_EQ(tracks.rfind("frame,pitch_hz,pitch_level,power,harmonic\n0,", 0), 0u);
    // The count is one newline for the header plus one per frame.
    EXPECT_EQ(static_cast<int>(std::count(tracks.begin(), tracks.end(), '\n')), d + 1);
    std::string params = readFile(dir + "/params.json");
    // These are the analysis parameters expected for the 16 kHz fixture.
    for (const std::string& field : std::vector<std::string>{
             "\"SampleFreq\": 16000", "\"N\": 2048", "\"I\": 512", "\"d\": " + std::to_string(d),
             "\"h\": 1024", "\"fHigh\": 6000", "\"dbMin\": -130"}) {
        EXPECT_NE(params.find(field), std::string::npos) << field << " in " << params;
    }
}

// Entry by entry within 1e-6 dB; entries more than 250 dB below the peak (0 dB) in the
// reference are rounding noise and need only stay there.
void expectSameLevels(const std::vector<double>& levels, const std::vector<double>& reference,
                      const std::string& what) {
    ASSERT_EQ(levels.size(), reference.size()) << what;
    int deep = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        // Deep reference entries only require the result to be deep too. ASSERT stops at the first
        // bad entry, so a wrong map gives one message instead of thousands.
        if (reference[i] < -250.0) {
            ++deep;
            ASSERT_LT(levels[i], -250.0) << what << ", entry " << i;
        } else {
            ASSERT_NEAR(levels[i], reference[i], 1e-6) << what << ", entry " << i;
        }
    }
    // Fewer than a tenth of the entries may be deep, so the close comparison covers most of the
    // map.
    EXPECT_LT(deep, static_cast<int>(levels.size()) / 10) << what << ": mostly compared closely";
}

// The header row is skipped, and every field is parsed with stod, which throws on a field that is
// not a number.
std::vector<std::vector<double>> csvRows(const std::string& text) {
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line); // the header
    while (std::getline(lines, line)) {
        std::vector<double> row;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, ',')) {
            row.push_back(std::stod(field));
        }
        rows.push_back(row);
    }
    return rows;
}

// The tool's own path against its --reference mode (the plain formulation of the frames,
// the slice and the level maps) on the same recording.
TEST(AnalyzeTool, MatchesItsReferenceMode) {
    std::string fastDir = outputDir("fast");
    std::string plainDir = outputDir("reference");
    std::string recording = fixturePath("speech_44k.wav");
    ASSERT_EQ(runTool({recording, fastDir}).status, 0);
    ToolRun plain = runTool({"--reference", recording, plainDir});
    ASSERT_EQ(plain.status, 0) << plain.errors;

    for (const char* name : {"report.txt", "params.json"}) {
        EXPECT_EQ(readFile(fastDir + "/" + name), readFile(plainDir + "/" + name)) << name;
    }
    std::string params = readFile(fastDir + "/params.json");
    // The frame count is read from the text after "d": up to the next comma. For example, "d":
    // 215, gives "(215, 2048)".
    std::string frames = params.substr(params.find("\"d\": ") + 5);
    std::string shape = "(" + frames.substr(0, frames.find(',')) + ", 2048)";
    for (const char* name : {"win_db.npy", "wide_db.npy"}) {
        expectSameLevels(npyValues(fastDir + "/" + name, shape),
                         npyValues(plainDir + "/" + name, shape), name);
    }
    expectSameLevels(npyValues(fastDir + "/slice_db.npy", "(2048,)"),
                     npyValues(plainDir + "/slice_db.npy", "(2048,)"), "slice_db.npy");

    std::vector<std::vector<double>> tracks = csvRows(readFile(fastDir + "/tracks.csv"));
    std::vector<std::vector<double>> plainTracks = csvRows(readFile(plainDir + "/tracks.csv"));
    // Both runs must give the same number of frames, and more than 50 so the comparison covers
    // real speech.
    ASSERT_EQ(tracks.size(), plainTracks.size());
    ASSERT_GT(tracks.size(), 50u);
    for (size_t i = 0; i < tracks.size(); ++i) {
        ASSERT_EQ(tracks[i].size(), 5u);
        // Pitch must match exactly; the other three columns match within 1e-9.
        EXPECT_EQ(tracks[i][1], plainTracks[i][1]) << "pitch of frame " << i;
        for (int column = 2; column < 5; ++column) {
            EXPECT_NEAR(tracks[i][column], plainTracks[i][column], 1e-9)
                << "column " << column << " of frame " << i;
        }
    }
}

TEST(AnalyzeTool, RefusedRecordingsGiveTheProgramsMessages) {
    std::string dir = outputDir("refused");
    std::string wide24 = ::testing::TempDir() + "sorvanta_24bit.wav";
    // A fixture is copied with one header byte changed and written to a temp file, so the refusal
    // comes from the tool's own check.
    std::string bytes = readFile(fixturePath("saw_220.wav"));
    bytes[34] = 24; // bits per sample
    std::ofstream(wide24, std::ios::binary) << bytes;
    ToolRun run = runTool({wide24, dir});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "ファイルの読み込みに失敗しました。\n"
                          "wavファイルの量子化数は16になるようにしてください。\n");
    // A refused recording must leave no output directory; outputDir removed any earlier one.
    EXPECT_FALSE(std::filesystem::exists(dir));

    // 4000 samples at 44,100 Hz: fewer than one frame and one hop.
    std::string tiny = ::testing::TempDir() + "sorvanta_tiny.wav";
    // The byte is set back to 16 so that only the short data makes the next recording refused.
    bytes[34] = 16;
    // The header's first 40 bytes are kept, the four bytes at offset 40 are replaced, and 8000
    // bytes from offset 44 follow.
    std::ofstream(tiny, std::ios::binary)
        << bytes.substr(0, 40) << std::string("\x40\x1f\0\0", 4) << bytes.substr(44, 8000);
    run = runTool({tiny, dir});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "data length not enough.\n");

    run = runTool({"/nonexistent/none.wav", dir});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "ファイルの読み込みに失敗しました。\n");
    // Wrong argument lists give status 1, while refused recordings give 2: no arguments,
    // --reference without the output directory, and one argument too many.
    EXPECT_EQ(runTool({}).status, 1);
    EXPECT_EQ(runTool({"--reference", fixturePath("saw_220.wav")}).status, 1);
    EXPECT_EQ(runTool({fixturePath("saw_220.wav"), dir, "extra"}).status, 1);
}

} // namespace
