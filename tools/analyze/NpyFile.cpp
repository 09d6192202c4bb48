// The .npy writer of sorvanta-analyze.
#include "NpyFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Stores 1 in a 16-bit value and reads its lowest-addressed byte: 1 on a little-endian host, 0 on
// a big-endian one. memcpy reads the byte without a pointer cast.
bool hostIsLittleEndian() {
    const std::uint16_t probe = 1;
    unsigned char first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

// Rows 0 gives the one-element tuple "(columns,)", which NumPy reads as a vector; otherwise
// "(rows, columns)".
std::string npyHeader(long long rows, long long columns) {
    std::string shape = rows == 0
                            ? "(" + std::to_string(columns) + ",)"
                            : "(" + std::to_string(rows) + ", " + std::to_string(columns) + ")";
    std::string dict = "{'descr': '<f8', 'fortran_order': False, 'shape': " + shape + ", }";
    // magic (6) + version (2) + length (2) + dict + padding + '\n', a multiple of 64.
    size_t unpadded = 10 + dict.size() + 1;
    // The spaces bring the whole header to a multiple of 64. For shape (3, 4) the dict is 59
    // characters, so unpadded is 10 + 59 + 1 = 70, 58 spaces are added and the header is 128
    // bytes.
    dict.append((64 - unpadded % 64) % 64, ' ');
    dict += '\n';
    std::string header("\x93NUMPY\x01\x00", 8);
    // The dict's length as two little-endian bytes, whatever the host's byte order.
    header += static_cast<char>(dict.size() & 0xff);
    header += static_cast<char>((dict.size() >> 8) & 0xff);
    return header + dict;
}

// A big-endian host writes the values row by row through a buffer of swapped bytes.
bool writeSwapped(std::FILE* file, const double* values, long long rows, long long columns) {
    // One row of columns doubles is copied at a time; each 8-byte value is reversed in place to
    // little-endian.
    std::vector<unsigned char> row(static_cast<size_t>(columns) * 8);
    for (long long r = 0; r < rows; ++r) {
        std::memcpy(row.data(), values + r * columns, row.size());
        for (size_t v = 0; v < row.size(); v += 8) {
            std::reverse(row.begin() + v, row.begin() + v + 8);
        }
        if (std::fwrite(row.data(), 1, row.size(), file) != row.size()) {
            return false;
        }
    }
    return true;
}

} // namespace

bool WriteNpy(const std::string& path, const double* values, long long rows, long long columns) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    std::string header = npyHeader(rows, columns);
    bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    // Rows 0 writes a single row of columns values, matching the vector shape.
    long long count = (rows == 0 ? 1 : rows) * columns;
    if (ok && hostIsLittleEndian()) {
        ok = std::fwrite(values, sizeof(double), static_cast<size_t>(count), file) ==
             static_cast<size_t>(count);
    } else if (ok) {
        ok = writeSwapped(file, values, rows == 0 ? 1 : rows, columns);
    }
    // The file is always closed; a failing fclose, which can report a failed final flush, also
    // makes the result false.
    return std::fclose(file) == 0 && ok;
}
