#include "platform/Mp3Decoder.h"
#include "platform/FileNameText.h"

#include "platform/ToolRunner.h"

long DecodeMp3(const std::string& folder, const std::string& mp3Path, const std::string& wavPath) {
    return RunTool(FileNameText(folder + "lame"),
                   {"--decode", FileNameText(mp3Path), FileNameText(wavPath)});
}
