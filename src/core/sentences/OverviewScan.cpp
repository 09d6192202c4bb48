#include "core/sentences/OverviewScan.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/wave/WavHeader.h"

namespace {
const int kBlockFrames = 65536;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
} // namespace

int ScanOverview(const std::string& wavPath, RecordingOverview& overview,
                 const std::function<bool(int percent)>& progress) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(wavPath.c_str(), "rb"));
    if (!file)
        return kScanUnreadable;
    unsigned char header[kWavHeaderBytes];
    WavFormat format;
    if (std::fread(header, 1, sizeof header, file.get()) != sizeof header)
        return kScanNotWav;
    if (!ReadWavHeader(header, format) || format.formatTag != 1 || format.bitsPerSample != 16 ||
        (format.channels != 1 && format.channels != 2) || format.sampleRate == 0)
        return kScanNotWav;
    const int channels = format.channels;
    const std::int64_t frames = format.dataBytes / (2 * channels);
    OverviewBuilder builder(static_cast<int>(format.sampleRate));
    std::vector<std::int16_t> block(static_cast<size_t>(kBlockFrames) * channels);
    std::vector<std::int16_t> first(kBlockFrames);
    std::int64_t done = 0;
    int lastPercent = -1;
    while (done < frames) {
        const size_t want =
            static_cast<size_t>(std::min<std::int64_t>(kBlockFrames, frames - done));
        const size_t got = std::fread(block.data(), 2 * channels, want, file.get());
        for (size_t i = 0; i < got; ++i) {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(&block[i * channels]);
            first[i] = static_cast<std::int16_t>(ReadLe16(p));
        }
        builder.Add(first.data(), static_cast<std::int64_t>(got));
        done += static_cast<std::int64_t>(got);
        if (got < want) {
            if (std::ferror(file.get()))
                return kScanUnreadable;
            break; // the header promised more than the file holds
        }
        const int percent = static_cast<int>(100 * done / frames);
        if (percent != lastPercent && progress) {
            lastPercent = percent;
            if (!progress(percent))
                return kScanStopped;
        }
    }
    overview = builder.Finish();
    return kScanDone;
}
