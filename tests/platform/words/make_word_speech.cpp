// Speaks a sentence with espeak-ng and writes the sound with the synthesizer's own word
// times, the truth the aligner's tests compare against.
//   make_word_speech VOICE RATE TEXT OUT_PREFIX
// TEXT's words are split at blanks as the script is; " | " in TEXT inserts two seconds of
// silence there (and is not a word). Writes OUT_PREFIX.wav (16-bit mono at the synthesizer's
// rate) and OUT_PREFIX.truth: per script word its index and the start in seconds of the
// first word the synthesizer reported inside it (-1 when none).
#include <espeak-ng/speak_lib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::int16_t> g_sound;
std::vector<std::pair<int, int>> g_events; // text position (1-based), sample

int onSynth(short* wav, int count, espeak_EVENT* events) {
    if (wav != nullptr && count > 0)
        g_sound.insert(g_sound.end(), wav, wav + count);
    for (espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type == espeakEVENT_WORD)
            g_events.push_back({e->text_position, e->audio_position});
    }
    return 0;
}

std::vector<std::string> splitAt(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            return parts;
        start = at + separator.size();
    }
}

// Start offsets (0-based characters) of the blank-separated words of text.
std::vector<int> wordStarts(const std::string& text) {
    std::vector<int> starts;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ' && (i == 0 || text[i - 1] == ' '))
            starts.push_back(static_cast<int>(i));
    }
    return starts;
}

bool writeWav(const std::string& path, int rate) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const std::uint32_t bytes = static_cast<std::uint32_t>(g_sound.size() * 2);
    auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    std::fwrite(g_sound.data(), 2, g_sound.size(), f);
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_word_speech VOICE RATE TEXT OUT_PREFIX\n");
        return 1;
    }
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (rate <= 0 || espeak_SetVoiceByName(argv[1]) != EE_OK) {
        std::fprintf(stderr, "espeak-ng cannot speak with voice %s\n", argv[1]);
        return 1;
    }
    espeak_SetParameter(espeakRATE, std::atoi(argv[2]), 0);
    espeak_SetSynthCallback(onSynth);

    std::string truth;
    int wordIndex = 0;
    for (const std::string& part : splitAt(argv[3], " | ")) {
        if (!g_sound.empty())
            g_sound.insert(g_sound.end(), static_cast<size_t>(rate) * 2, 0);
        const size_t offset = g_sound.size();
        g_events.clear();
        espeak_Synth(part.c_str(), part.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     nullptr);
        espeak_Synchronize();
        const std::vector<int> starts = wordStarts(part);
        for (size_t w = 0; w < starts.size(); ++w) {
            const int end = w + 1 < starts.size() ? starts[w + 1] : static_cast<int>(part.size());
            double start = -1.0;
            for (const auto& event : g_events) {
                const int position = event.first - 1;
                if (position >= starts[w] && position < end) {
                    start = double(offset) / rate + event.second / 1000.0;
                    break;
                }
            }
            char line[64];
            std::snprintf(line, sizeof line, "%d\t%.3f\n", wordIndex++, start);
            truth += line;
        }
    }
    const std::string prefix = argv[4];
    std::FILE* f = std::fopen((prefix + ".truth").c_str(), "wb");
    const bool ok = f != nullptr && std::fwrite(truth.data(), 1, truth.size(), f) == truth.size();
    if (f != nullptr)
        std::fclose(f);
    if (!ok || !writeWav(prefix + ".wav", rate)) {
        std::fprintf(stderr, "cannot write %s\n", prefix.c_str());
        return 1;
    }
    return 0;
}
