// How two words' pronunciations (the pronouncing dictionary's phones, every alternative)
// relate: the same sounds, or sounds that differ only in one of the contrasts a Japanese
// listener of English hears least: r/l, b/v, th against s, t or f, the vowels. Pure
// functions; reentrant.
#pragma once

#include <vector>

#include "core/dictation/MissKind.h"
#include "core/words/PronouncingDictionary.h"

// True when some pronunciation of a is one of b.
bool SameSounds(const std::vector<Phones>& a, const std::vector<Phones>& b);

// The contrast that is the only difference between some pronunciation of a and some of b,
// in the order r/l, b/v, th/s, vowel: every phone of that contrast is made one, and the
// two are then the same. kNotHeard when there is none (also for the same sounds).
MissKind SoundContrast(const std::vector<Phones>& a, const std::vector<Phones>& b);

// Edit distance in phones between the two closest pronunciations of a and b.
int PhoneDistance(const std::vector<Phones>& a, const std::vector<Phones>& b);
