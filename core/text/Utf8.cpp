/*
 * Checks, names and produces UTF-8 byte by byte, keeping no state between calls. The functions
 * that read UTF-8 take a byte past the end as 0, which is no continuation byte, so a sequence cut
 * short fails the ordinary range checks. The conversion from UTF-16 joins surrogate pairs into
 * code points and has each one encoded by the same function that callers use for single
 * characters.
 */
#include "core/text/Utf8.h"

#include <cstdio>

namespace core {

std::optional<char32_t> ControlAt(std::string_view text, std::size_t offset) {
  const auto byte = [&](std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
  };
  // `offset` must lie within the text: at its end the lead reads as 0 and would come back as
  // U+0000.
  const unsigned lead = byte(offset);
  if (lead < 0x20 || lead == 0x7F) return lead;
  // C1 controls are C2 80 to C2 9F in UTF-8.
  if (lead == 0xC2 && byte(offset + 1) >= 0x80 && byte(offset + 1) <= 0x9F) {
    return byte(offset + 1);
  }
  return std::nullopt;
}

std::string CodeOf(char32_t c) {
  // Room for "U+", the eight hex digits a 32-bit value can take, and the closing null.
  char code[12];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  return code;
}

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
    // ED A0 80, a surrogate, stops here because A0 is above 9F; the offset given is that of the
    // lead byte.
    if (second < low || second > high) return i;
    for (std::size_t k = 2; k < length; ++k) {
      if (!continuation(byte(i + k))) return i;
    }
    i += length;
  }
  return text.size();
}

std::string Utf8Of(char32_t c) {
  std::string text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

Utf16Result Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  const auto unit = [&](std::size_t i) -> char16_t {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  };
  Utf16Result result;
  std::string& out = result.converted;
  // A unit of two bytes becomes at most three in UTF-8, and a surrogate pair of four bytes stays
  // at four.
  out.reserve(bytes.size() * 3 / 2);
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char16_t high = unit(i);
    if (high < 0xD800 || high > 0xDFFF) {
      out += Utf8Of(high);
      continue;
    }
    // A low surrogate cannot come first, and a high one needs two more bytes after its own.
    if (high > 0xDBFF || i + 3 >= bytes.size()) return result;
    const char16_t low = unit(i + 2);
    if (low < 0xDC00 || low > 0xDFFF) return result;
    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
    out += Utf8Of(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
    i += 2;
  }
  // With an odd number of bytes the loop stops one short of the end.
  if (i != bytes.size()) return result;
  // After this move `converted` holds nothing to rely on; it is meant for failures only.
  result.utf8 = std::move(out);
  return result;
}

}  // namespace core
