/*
 * Reads the script's first line and an answers file, both UTF-8, converts each to Shift_JIS and
 * runs the dictation check and its explanation on every answer, printing one tab-separated line
 * per answer. Argument or file errors print to standard error and return 1 before anything is
 * printed. With an empty answers file the loop never runs, so the status is 0 without the script's
 * words ever being checked.
 */
#include "DictationCommand.h"

#include <cstdio>
#include <string>
#include <vector>

#include "TextFile.h"
#include "core/phrase/Dictation.h"
#include "core/phrase/ShiftJis.h"
#include "session/DictationMisses.h"

const char* const kDictationUsage = "sorvanta-analyze --dictation SCRIPT.txt --answers ANSWERS.txt";

bool IsDictationCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--dictation")
            return true;
    return false;
}

int RunDictationCommand(int argc, char** argv) {
    std::string scriptFile, answersFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each flag takes its value only once. A repeated flag, a flag without a value or any
        // other argument clears both names, so usage is printed unless later flags set them again.
        if (arg == "--dictation" && i + 1 < argc && scriptFile.empty())
            scriptFile = argv[++i];
        else if (arg == "--answers" && i + 1 < argc && answersFile.empty())
            answersFile = argv[++i];
        else
            scriptFile = answersFile = "";
    }
    if (scriptFile.empty() || answersFile.empty()) {
        std::fprintf(stderr, "usage: %s\n", kDictationUsage);
        return 1;
    }
    std::string scriptLine;
    std::vector<std::string> answers;
    if (!ReadScriptLine(scriptFile, scriptLine)) {
        std::fprintf(stderr, "cannot read the script %s as UTF-8 text\n", scriptFile.c_str());
        return 1;
    }
    if (!ReadTextLines(answersFile, answers)) {
        std::fprintf(stderr, "cannot read the answers %s as UTF-8 text\n", answersFile.c_str());
        return 1;
    }
    // The window's bytes: the check and its explanation take Shift_JIS.
    const std::string script = Utf8ToShiftJis(scriptLine);
    for (size_t i = 0; i < answers.size(); ++i) {
        const std::string answer = Utf8ToShiftJis(answers[i]);
        std::string result;
        DictationScore score;
        // A false return is reported as a script without words and ends with status 1; lines
        // already printed for earlier answers stay on standard output.
        if (!CheckDictationText(script, answer, result, &score)) {
            std::fprintf(stderr, "the script %s has no words\n", scriptFile.c_str());
            return 1;
        }
        const std::string misses = MissListText(ExplainDictation(script, answer));
        // The first column counts from 1 (i + 1). The misses column is whatever MissListText
        // returns and may be empty.
        std::printf("%zu\t%d\t%d\t%s\n", i + 1, score.correct, score.total, misses.c_str());
    }
    return 0;
}
