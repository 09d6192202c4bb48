#include "platform/WavFileWriter.h"

#include <fstream>

#include "core/wave/PlayImage.h"

bool WriteMonoWavFile(const std::string& path, const std::vector<int16_t>& samples,
                      int sampleRate) {
    std::vector<unsigned char> image;
    WritePlayImage(image, samples.data(), int(samples.size()), sampleRate, 16);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    out.close();
    return bool(out);
}
