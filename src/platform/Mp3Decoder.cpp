#include "platform/Mp3Decoder.h"

#include "platform/ToolRunner.h"

namespace {
wxString FileNameText(const std::string& path) {
    return wxString(path.c_str(), *wxConvFileName);
}
} // namespace

long DecodeMp3(const std::string& folder, const std::string& mp3Path, const std::string& wavPath) {
    return RunTool(FileNameText(folder + "lame"),
                   {"--decode", FileNameText(mp3Path), FileNameText(wavPath)});
}
