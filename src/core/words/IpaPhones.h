// The phones of an IPA transcription (as a speech synthesizer's text-to-phoneme conversion
// writes it: phonemes separated by '_', words by blanks, with stress and length marks) in
// the acoustic model's phone set (ARPAbet, upper case). wx-free; reentrant.
#pragma once

#include <string>

// "h_ə_l_ˈoʊ" -> "HH AH L OW". Stress, length and tie marks are ignored; a phoneme the model
// has no counterpart for is dropped. Empty when nothing is left.
std::string IpaToModelPhones(const std::string& ipa);
