// The start of an MP3 file read byte by byte: an ID3v2 tag and MPEG audio frame headers.
// Used to tell an MP3 recording by its first bytes; the rest is the decoder's business.
// wx-free; reentrant.
#pragma once

#include <cstddef>
#include <string>

// True when bytes[at] starts an MPEG audio frame header as far as its first two bytes tell:
// 11 sync bits, a version other than "reserved" and a layer other than "reserved".
bool HasMpegFrameSync(const std::string& bytes, size_t at);

// The length in bytes of the layer III frame whose 4-byte header starts at bytes[at], or 0
// when there is none there (free-format and reserved bit rates and sample rates included).
size_t Layer3FrameLength(const std::string& bytes, size_t at);

// The sample rate in Hz and the samples per channel of the layer III frame whose header
// starts at bytes[at]; 0 where Layer3FrameLength finds no frame.
int Layer3SampleRate(const std::string& bytes, size_t at);
int Layer3FrameSamples(const std::string& bytes, size_t at);

// The length of an ID3v2 tag at the start of bytes (header, body and footer), or 0 when
// bytes do not start with one. Needs the tag's 10-byte header.
size_t Id3v2TagLength(const std::string& bytes);
