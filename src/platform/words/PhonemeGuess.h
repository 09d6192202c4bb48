// Phones for words the pronouncing dictionary lacks (names, new words), from espeak-ng's
// text-to-phoneme conversion in US English, mapped onto the acoustic model's phones.
// Thread-safe: espeak-ng keeps global state, so calls are serialised.
#pragma once

#include <string>

// "nakamura" -> "N AE K AH M Y UH R R AH"; "" when the synthesizer cannot be started or
// gives nothing.
std::string GuessPhones(const std::string& word);
