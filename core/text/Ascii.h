#pragma once

#include <algorithm>
#include <string_view>

namespace core {

// Whether `text` and `other` are the same once their ASCII letters are read in either case, as
// Windows reads names: a file's suffix, a device's name, an encoding's or a column's.
inline bool SameIgnoringAsciiCase(std::string_view text, std::string_view other) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return std::equal(text.begin(), text.end(), other.begin(), other.end(),
                    [&](char a, char b) { return lower(a) == lower(b); });
}

}  // namespace core
