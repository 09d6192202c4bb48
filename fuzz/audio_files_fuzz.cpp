// Any bytes as the start of an opened file and as a whole WAV file for the long material's
// piece reader: the kind (AudioKindOf on the MPEG frame headers and the ID3v2 tag), every frame
// header's fields, and the pieces at the start and the end. Checked: lengths stay within what
// a header can say, pieces have the length asked for within the file.
#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "MemoryFile.h"
#include "core/library/AudioKind.h"
#include "core/library/MpegFrame.h"
#include "core/sentences/WavPieces.h"

namespace {

void CheckFrames(const std::string& bytes) {
    const AudioKind kind = AudioKindOf(bytes);
    FUZZ_CHECK(kind == kAudioNone || kind == kAudioWav || kind == kAudioMp3);
    for (size_t at = 0; at < bytes.size(); ++at) {
        if (!HasMpegFrameSync(bytes, at))
            continue;
        FUZZ_CHECK(Layer3FrameLength(bytes, at) <= 2881); // 320 kbit/s at 32 kHz, padded
        FUZZ_CHECK(Layer3SampleRate(bytes, at) >= 0 && Layer3FrameSamples(bytes, at) >= 0);
    }
    (void)Id3v2TagLength(bytes);
}

void CheckPieces(const std::uint8_t* data, size_t size) {
    MemoryFile file(data, size);
    WavPieces pieces;
    if (!pieces.Open(file.path()))
        return;
    FUZZ_CHECK(pieces.SampleRate() > 0 && pieces.Frames() >= 0);
    const std::int64_t frames = pieces.Frames();
    for (const std::int64_t first : {std::int64_t(0), frames - 100, frames / 2}) {
        const std::vector<std::int16_t> piece = pieces.Read(first, 200);
        const std::int64_t from = std::clamp<std::int64_t>(first, 0, frames);
        FUZZ_CHECK(std::int64_t(piece.size()) == std::min<std::int64_t>(200, frames - from));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    CheckFrames(std::string(reinterpret_cast<const char*>(data), size));
    CheckPieces(data, size);
    return 0;
}
