/*
 * Builds a 16-bit mono play image in memory and hands its bytes to the atomic file writer.
 */
#include "platform/WavFileWriter.h"

#include "core/wave/PlayImage.h"
#include "platform/AtomicFile.h"

bool WriteMonoWavFile(const std::string& path, const std::vector<int16_t>& samples,
                      int sampleRate) {
    std::vector<unsigned char> image;
    WritePlayImage(image, samples.data(), int(samples.size()), sampleRate, 16);
    return WriteFileAtomically(path, std::string(image.begin(), image.end()));
}
