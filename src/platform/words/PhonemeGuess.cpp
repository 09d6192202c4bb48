#include "platform/words/PhonemeGuess.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>

#include "core/words/IpaPhones.h"

namespace {

std::mutex g_espeakMutex; // protects every espeak-ng call and g_started
int g_started = 0;        // 0 not tried, 1 ready, -1 failed

bool startEspeak() {
    if (g_started == 0) {
        const int rate =
            espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        g_started = rate > 0 && espeak_SetVoiceByName("en-us") == EE_OK ? 1 : -1;
    }
    return g_started == 1;
}

} // namespace

std::string GuessPhones(const std::string& word) {
    std::lock_guard<std::mutex> lock(g_espeakMutex);
    if (word.empty() || !startEspeak())
        return "";
    // IPA names, phonemes separated by '_'; the text comes back a clause at a time.
    const int mode = espeakPHONEMES_IPA | ('_' << 8);
    std::string ipa;
    const void* text = word.c_str();
    while (text != nullptr) {
        const char* clause = espeak_TextToPhonemes(&text, espeakCHARS_UTF8, mode);
        if (clause == nullptr)
            break;
        ipa += std::string(clause) + " ";
    }
    return IpaToModelPhones(ipa);
}
