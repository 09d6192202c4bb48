// Writing a float64 array as a NumPy .npy file (format version 1.0, little-endian, C order).
#pragma once

#include <string>

// values: rows * columns doubles, row-major; shape {columns} when rows is 0 (a vector).
// false when the file cannot be written completely.
bool WriteNpy(const std::string& path, const double* values, long long rows, long long columns);
