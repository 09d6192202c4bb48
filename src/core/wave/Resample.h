// Sample-rate conversion of 16-bit mono sound by windowed-sinc interpolation, low-passed
// below the lower of the two Nyquist frequencies. wx-free; reentrant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// count samples at fromRate as samples at toRate (both > 0): round(count * toRate / fromRate)
// of them. A copy when the rates are equal.
std::vector<std::int16_t> ResampleMono(const std::int16_t* samples, size_t count, int fromRate,
                                       int toRate);
