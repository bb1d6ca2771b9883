#include "core/KidouSlot.h"

#include <charconv>

std::string FormatNumber(double value) {
  // Fixed notation even where an exponent would be shorter (1e+06 for a million), since the files
  // allow none; the largest double takes 309 digits.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::string SlotText(const KidouSlot& slot) {
  if (const auto* number = std::get_if<double>(&slot)) return FormatNumber(*number);
  if (const auto* text = std::get_if<std::string>(&slot)) return *text;
  return {};
}
