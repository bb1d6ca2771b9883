#pragma once

#include <cstdint>

namespace core {

// What the fields of Kiroku.dat hold: per entry its state in each mode.

inline constexpr std::int16_t StateNew = 0;
inline constexpr std::int16_t StateRed = 1;
inline constexpr std::int16_t StateYellow = 2;
inline constexpr std::int16_t StateBlue = 3;

// Entry numbers, the total question count and the states are 16-bit fields in the records file,
// so nothing may count beyond this.
inline constexpr std::int16_t kMax16 = 32767;

}  // namespace core
