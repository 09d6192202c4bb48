// The play image: a 44-byte PCM RIFF/WAVE header followed by 16-bit mono little-endian
// samples, the form in which a play range is handed to the sound player.
#pragma once

#include <cstdint>
#include <vector>

// Writes the image of count samples into image (resized; its capacity is reused between
// calls). The channel count is always 1; block align and byte rate follow from quantBit.
void WritePlayImage(std::vector<unsigned char>& image, const int16_t* samples, int count,
                    int sampleRate, int quantBit);
