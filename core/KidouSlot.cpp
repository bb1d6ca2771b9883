#include "KidouSlot.h"

#include <charconv>

std::string FormatNumber(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string SlotText(const KidouSlot& slot) {
  if (const auto* number = std::get_if<double>(&slot)) return FormatNumber(*number);
  if (const auto* text = std::get_if<std::string>(&slot)) return *text;
  return {};
}
