/*
 * Cuts a file name down to the part before its first dot, drops the blanks at the end of it, and
 * compares what is left with fixed device names, ignoring ASCII case.
 */
#include "core/text/DeviceNames.h"

#include <algorithm>
#include <array>

#include "core/text/Ascii.h"

namespace core {

namespace {

constexpr std::array<std::string_view, 6> kDevices = {"CON", "PRN",    "AUX",
                                                      "NUL", "CONIN$", "CONOUT$"};
// Followed by a digit, of those Windows counts as digits here.
constexpr std::array<std::string_view, 2> kNumberedDevices = {"COM", "LPT"};
// ¹, ² and ³ take two bytes each in UTF-8, so digits are compared as texts, not single chars.
constexpr std::array<std::string_view, 13> kDigits = {"0", "1", "2", "3", "4", "5", "6",
                                                      "7", "8", "9", "¹", "²", "³"};

}  // namespace

bool IsWindowsDeviceName(std::string_view name) {
  std::string_view stem = name.substr(0, name.find('.'));
  while (stem.ends_with(' ')) stem.remove_suffix(1);
  const auto same = [](std::string_view a, std::string_view b) {
    return SameIgnoringAsciiCase(a, b);
  };
  if (std::any_of(kDevices.begin(), kDevices.end(),
                  [&](std::string_view device) { return same(stem, device); })) {
    return true;
  }
  // A bare "COM" has no digit, and substr(3) throws on a stem shorter than three bytes.
  if (stem.size() < 4) return false;
  const std::string_view prefix = stem.substr(0, 3);
  // All that follows the prefix must be one digit: "COM10" leaves "10", which matches none.
  const std::string_view digit = stem.substr(3);
  return std::any_of(kNumberedDevices.begin(), kNumberedDevices.end(),
                     [&](std::string_view device) { return same(prefix, device); }) &&
         std::find(kDigits.begin(), kDigits.end(), digit) != kDigits.end();
}

}  // namespace core
