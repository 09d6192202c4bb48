#include "core/library/AudioKind.h"

namespace {
// An MPEG audio frame header: 11 sync bits, a version other than "reserved" (01) and a
// layer other than "reserved" (00).
bool IsMpegFrameHeader(const std::string& bytes) {
    if (bytes.size() < 2)
        return false;
    const unsigned char first = static_cast<unsigned char>(bytes[0]);
    const unsigned char second = static_cast<unsigned char>(bytes[1]);
    const int version = (second >> 3) & 3;
    const int layer = (second >> 1) & 3;
    return first == 0xFF && (second & 0xE0) == 0xE0 && version != 1 && layer != 0;
}
} // namespace

AudioKind AudioKindOf(const std::string& firstBytes) {
    if (firstBytes.size() >= 12 && firstBytes.compare(0, 4, "RIFF") == 0 &&
        firstBytes.compare(8, 4, "WAVE") == 0)
        return kAudioWav;
    if (firstBytes.compare(0, 3, "ID3") == 0 || IsMpegFrameHeader(firstBytes))
        return kAudioMp3;
    return kAudioNone;
}
