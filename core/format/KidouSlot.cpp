#include "core/format/KidouSlot.h"

#include <charconv>
#include <cmath>

namespace core {

std::string FormatNumber(double value) {
  // Fixed notation even where an exponent would be shorter (1e+06 for a million), since the files
  // allow none; the largest double takes 309 digits.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::optional<double> SlotNumber(const KidouSlot& slot) {
  if (const auto* number = std::get_if<double>(&slot)) return *number;
  const auto* text = std::get_if<std::string>(&slot);
  if (!text) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::string SlotText(const KidouSlot& slot) {
  if (const auto* number = std::get_if<double>(&slot)) return FormatNumber(*number);
  if (const auto* text = std::get_if<std::string>(&slot)) return *text;
  return {};
}

}  // namespace core
