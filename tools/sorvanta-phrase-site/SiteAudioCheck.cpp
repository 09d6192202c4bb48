#include "SiteAudioCheck.h"

#include "core/library/AudioKind.h"
#include "core/library/MpegFrame.h"

bool LooksLikeMp3(const std::string& bytes) {
    const size_t first = Id3v2TagLength(bytes);
    const size_t length = Layer3FrameLength(bytes, first);
    return length > 0 && Layer3FrameLength(bytes, first + length) > 0;
}

bool LooksLikeWav(const std::string& bytes) {
    return AudioKindOf(bytes) == kAudioWav;
}
