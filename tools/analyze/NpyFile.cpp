// The .npy writer of sorvanta-analyze.
#include "NpyFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Values are written as the host stores them; the header says little-endian, so a
// big-endian host swaps each value's bytes first.
void toLittleEndian(unsigned char* bytes) {
    const std::uint16_t probe = 1;
    unsigned char first = 0;
    std::memcpy(&first, &probe, 1);
    if (first != 1) {
        for (int i = 0; i < 4; ++i) {
            unsigned char t = bytes[i];
            bytes[i] = bytes[7 - i];
            bytes[7 - i] = t;
        }
    }
}

std::string npyHeader(long long rows, long long columns) {
    std::string shape = rows == 0
                            ? "(" + std::to_string(columns) + ",)"
                            : "(" + std::to_string(rows) + ", " + std::to_string(columns) + ")";
    std::string dict = "{'descr': '<f8', 'fortran_order': False, 'shape': " + shape + ", }";
    // magic (6) + version (2) + length (2) + dict + padding + '\n', a multiple of 64.
    size_t unpadded = 10 + dict.size() + 1;
    dict.append((64 - unpadded % 64) % 64, ' ');
    dict += '\n';
    std::string header("\x93NUMPY\x01\x00", 8);
    header += static_cast<char>(dict.size() & 0xff);
    header += static_cast<char>((dict.size() >> 8) & 0xff);
    return header + dict;
}

} // namespace

bool writeNpy(const std::string& path, const double* values, long long rows, long long columns) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    std::string header = npyHeader(rows, columns);
    bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    long long count = (rows == 0 ? 1 : rows) * columns;
    for (long long i = 0; ok && i < count; ++i) {
        unsigned char bytes[8];
        std::memcpy(bytes, &values[i], 8);
        toLittleEndian(bytes);
        ok = std::fwrite(bytes, 1, 8, file) == 8;
    }
    return std::fclose(file) == 0 && ok;
}
