/*
 * Folds each byte into a 64-bit hash by xor then multiply, then writes it as hex digits from the
 * lowest nibble at the right, so every stem has exactly 16 characters.
 */
#include "core/podcast/EpisodeFileName.h"

#include <cstdint>

std::string IdentityFileStem(const std::string& identity) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : identity) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    const char* const digits = "0123456789abcdef";
    std::string stem(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        stem[static_cast<size_t>(i)] = digits[hash & 0xF];
    return stem;
}
