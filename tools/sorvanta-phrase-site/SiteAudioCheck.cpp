/*
 * Measures recordings by reading them through pread in small pieces. An MP3's length comes from
 * walking layer III frame headers, from after the ID3v2 tag to the end of the file. A WAV's length
 * comes from walking RIFF chunks until a "data" chunk that follows a usable "fmt " chunk. readAt
 * is the only reader, so a short read at the end of the file yields fewer bytes, which the frame
 * and chunk walks then reject. pread does not move the descriptor's offset.
 */
#include "SiteAudioCheck.h"

#include <unistd.h>

#include <cstdio>

#include "core/library/AudioKind.h"
#include "core/library/MpegFrame.h"
#include "core/wave/WavHeader.h"

namespace {

// An ID3v1 tag is a fixed block at the very end of a file, starting with "TAG"; Mp3FileSeconds
// accepts it only when exactly this many bytes remain.
constexpr unsigned long long kId3v1Bytes = 128;

// count bytes of fd at offset, fewer at the end of the file.
std::string readAt(int fd, unsigned long long offset, size_t count) {
    std::string bytes(count, '\0');
    size_t got = 0;
    // Loops because pread may return fewer bytes than asked; it stops at end of file (0) or on an
    // error (-1), keeping what was read so far.
    while (got < count) {
        const ssize_t n = pread(fd, &bytes[got], count - got, static_cast<off_t>(offset + got));
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    // Callers get a short string, not trailing NULs: asking 4 bytes at 2 bytes before the end
    // gives a 2-byte string.
    bytes.resize(got);
    return bytes;
}

} // namespace

std::string TooShortProblem(const std::string& what) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", kMinRecordingSeconds);
    return what + " が短すぎます（" + seconds + " 秒未満）";
}

bool LooksLikeMp3(const std::string& bytes) {
    // The second frame header must sit exactly where the first frame ends, so one chance match of
    // a frame header is not enough.
    const size_t first = Id3v2TagLength(bytes);
    const size_t length = Layer3FrameLength(bytes, first);
    return length > 0 && Layer3FrameLength(bytes, first + length) > 0;
}

bool LooksLikeWav(const std::string& bytes) {
    return AudioKindOf(bytes) == kAudioWav;
}

double Mp3FileSeconds(int fd, unsigned long long size) {
    // The ID3v2 header is 10 bytes, enough to learn the tag's length; frames are expected directly
    // after the tag.
    unsigned long long at = Id3v2TagLength(readAt(fd, 0, 10));
    double seconds = 0;
    int frames = 0;
    while (at < size) {
        const std::string head = readAt(fd, at, 4);
        const size_t length = Layer3FrameLength(head, 0);
        // A header that is not a layer III frame ends the walk. It passes only as an ID3v1 tag
        // taking exactly the last 128 bytes after at least one frame; any other bytes make the
        // file -1.
        if (length == 0) {
            const bool id3v1 =
                frames > 0 && size - at == kId3v1Bytes && head.compare(0, 3, "TAG") == 0;
            return id3v1 ? seconds : -1;
        }
        // Each frame adds its samples over its own sample rate: 1152 samples at 44100 Hz add about
        // 0.026 s.
        seconds += static_cast<double>(Layer3FrameSamples(head, 0)) / Layer3SampleRate(head, 0);
        at += length;
        ++frames;
    }
    // A last frame whose length runs past the end leaves at above size, and a file holding only a
    // tag leaves frames at 0; both give -1.
    return frames > 0 && at == size ? seconds : -1;
}

double WavFileSeconds(int fd, unsigned long long size) {
    if (!LooksLikeWav(readAt(fd, 0, 12)))
        return -1;
    // The fmt fields are read from the format tag through the 2-byte bits-per-sample field, at
    // WavHeader offsets taken relative to the format tag; a shorter "fmt " chunk is skipped like
    // any other chunk.
    const size_t fmtBytes = kWavBitsPerSample + 2 - kWavFormatTag; // through bits per sample
    unsigned channels = 0, rate = 0, blockAlign = 0, bits = 0;
    // at + 8 <= size keeps each 8-byte chunk header inside the file. Running out of chunks before
    // a "data" chunk gives -1.
    for (unsigned long long at = 12; at + 8 <= size;) {
        const std::string chunk = readAt(fd, at, 8);
        const auto* p = reinterpret_cast<const unsigned char*>(chunk.data());
        const unsigned long long length = ReadLe32(p + 4);
        if (chunk.compare(0, 4, "fmt ") == 0 && length >= fmtBytes) {
            const std::string fmt = readAt(fd, at + 8, fmtBytes);
            const auto* f = reinterpret_cast<const unsigned char*>(fmt.data());
            if (fmt.size() < fmtBytes)
                return -1;
            channels = ReadLe16(f + kWavChannels - kWavFormatTag);
            rate = ReadLe32(f + kWavSampleRate - kWavFormatTag);
            blockAlign = ReadLe16(f + kWavBlockAlign - kWavFormatTag);
            bits = ReadLe16(f + kWavBitsPerSample - kWavFormatTag);
        } else if (chunk.compare(0, 4, "data") == 0) {
            if (channels == 0 || rate == 0 || blockAlign == 0 || bits == 0)
                return -1;
            // The data length is cut to the bytes present, so a truncated file counts only what it
            // holds: 88200 bytes at block align 4 and 22050 Hz give 1 s.
            const unsigned long long held = size - (at + 8);
            const unsigned long long data = length < held ? length : held;
            return static_cast<double>(data / blockAlign) / rate;
        }
        at += 8 + length + (length & 1); // chunks are padded to an even length
    }
    return -1;
}
