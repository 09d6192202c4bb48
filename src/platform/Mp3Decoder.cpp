/*
 * Runs ToolPath("lame") with --decode and both paths, each passed through FileNameText.
 */
#include "platform/Mp3Decoder.h"
#include "platform/FileNameText.h"

#include "platform/ProgramFolder.h"
#include "platform/ToolRunner.h"

long DecodeMp3(const std::string& mp3Path, const std::string& wavPath) {
    return RunTool(FileNameText(ToolPath("lame")),
                   {"--decode", FileNameText(mp3Path), FileNameText(wavPath)});
}
