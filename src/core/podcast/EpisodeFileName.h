// The names of an episode's files in the data folder's podcasts/ folder, made from its
// identity (or a feed's from its address) and never from a title: 16 lower-case hex digits
// of a 64-bit FNV-1a hash, so no outside text can name a path or leave the folder.
// wx-free; reentrant.
#pragma once

#include <string>

// "0123456789abcdef" for identity.
std::string IdentityFileStem(const std::string& identity);
