#include "core/Utf8.h"

std::size_t FirstInvalidUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
  };
  const auto continuation = [](unsigned b) { return (b & 0xC0) == 0x80; };
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned lead = byte(i);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The second byte's range rules out the overlong forms (after E0 and F0), the surrogates
    // (after ED) and what lies beyond U+10FFFF (after F4).
    unsigned low = 0x80, high = 0xBF;
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return i;
    }
    const unsigned second = byte(i + 1);
    if (second < low || second > high) return i;
    for (std::size_t k = 2; k < length; ++k) {
      if (!continuation(byte(i + k))) return i;
    }
    i += length;
  }
  return text.size();
}
