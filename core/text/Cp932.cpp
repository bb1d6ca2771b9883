#include "core/text/Cp932.h"

#include <array>
#include <cstdint>

#include "core/text/Cp932Tables.h"

// The program converts with tables of its own rather than the system's converter: a list of
// 30,000 rows converts in a few milliseconds, and every system gives the same bytes. The tables
// are glibc's conversion, and the tests hold them to the system's on every code and character.

namespace {

bool IsLeadByte(unsigned byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The index in kCp932DoubleBytes of a lead byte and the byte after it, or none where that byte
// is no trail byte.
std::optional<std::size_t> DoubleByteIndex(unsigned lead, unsigned trail) {
  if (trail < 0x40 || trail > 0xFC || trail == 0x7F) return std::nullopt;
  const unsigned row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 0x1F;
  const unsigned column = trail < 0x7F ? trail - 0x40 : trail - 0x41;
  return row * kCp932Trails + column;
}

// The code each character of the Basic Multilingual Plane is written as, 0 for none: every
// character code page 932 has lies there.
using WrittenCodes = std::array<std::uint16_t, 0x10000>;

WrittenCodes MakeWrittenCodes() {
  WrittenCodes codes{};
  for (unsigned byte = 0; byte < 0x80; ++byte) codes[byte] = static_cast<std::uint16_t>(byte);
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    const char16_t c = kCp932HighSingleBytes[byte - 0x80];
    if (c != 0 && codes[c] == 0) codes[c] = static_cast<std::uint16_t>(byte);
  }
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(lead)) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      const std::optional<std::size_t> index = DoubleByteIndex(lead, trail);
      if (!index) continue;
      const char16_t c = kCp932DoubleBytes[*index];
      if (c != 0 && codes[c] == 0) codes[c] = static_cast<std::uint16_t>(lead << 8 | trail);
    }
  }
  for (std::size_t i = 0; i < kCp932WrittenOtherwiseCount; ++i) {
    codes[kCp932WrittenOtherwise[i].character] = kCp932WrittenOtherwise[i].code;
  }
  return codes;
}

const WrittenCodes& Written() {
  static const WrittenCodes codes = MakeWrittenCodes();
  return codes;
}

// Tag characters only mark the language of the text around them; glibc drops them.
bool IsDropped(char32_t c) { return c >= 0xE0000 && c <= 0xE007F; }

void AppendUtf8(std::string& out, char16_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// What the code at `offset` reads as, and how many bytes it takes; a length of 0 where it reads
// as nothing, a lead byte at the end or before a byte that is no trail byte included.
struct Code {
  char16_t character = 0;
  std::size_t length = 0;
};

Code CodeAt(std::string_view bytes, std::size_t offset) {
  const auto byte = static_cast<unsigned char>(bytes[offset]);
  if (byte < 0x80) return {byte, 1};
  if (!IsLeadByte(byte)) {
    const char16_t c = kCp932HighSingleBytes[byte - 0x80];
    return {c, c == 0 ? 0u : 1u};
  }
  if (offset + 1 == bytes.size()) return {};
  const std::optional<std::size_t> index =
      DoubleByteIndex(byte, static_cast<unsigned char>(bytes[offset + 1]));
  if (!index || kCp932DoubleBytes[*index] == 0) return {};
  return {kCp932DoubleBytes[*index], 2};
}

struct Character {
  char32_t code = 0;
  std::size_t length = 0;  // 0 for a byte sequence that is not UTF-8
};

// The character at `offset`. Overlong forms, surrogates and values beyond U+10FFFF are not
// UTF-8, as glibc has it too.
Character CharacterAt(std::string_view utf8, std::size_t offset) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[offset + i]); };
  const unsigned first = byte(0);
  if (first < 0x80) return {first, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
    code = first & 0x1F;
    least = 0x80;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    code = first & 0x0F;
    least = 0x800;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    code = first & 0x07;
    least = 0x10000;
  } else {
    return {};
  }
  if (offset + length > utf8.size()) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {};
    code = code << 6 | (byte(i) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

// Walks the UTF-8 text character by character, handing `write` the code each is written as;
// fails at the first that is not UTF-8 or has no code.
template <typename Write>
Cp932Result EachCode(std::string_view utf8, std::string out, Write write) {
  const WrittenCodes& written = Written();
  for (std::size_t offset = 0; offset < utf8.size();) {
    const Character c = CharacterAt(utf8, offset);
    if (c.length == 0) return {std::nullopt, {offset}};
    if (!IsDropped(c.code)) {
      const std::uint16_t code = c.code < 0x10000 ? written[c.code] : 0;
      if (code == 0 && c.code != 0) return {std::nullopt, {offset}};
      write(out, code);
    }
    offset += c.length;
  }
  return {std::move(out), {}};
}

}  // namespace

Cp932Result DecodeCp932(std::string_view bytes) {
  std::string out;
  // A character takes one or two bytes in code page 932 and one to three in UTF-8, and never fewer
  // in UTF-8: a half-width katakana grows from one byte to three, a kanji from two to three.
  out.reserve(bytes.size() * 3);
  for (std::size_t offset = 0; offset < bytes.size();) {
    const Code code = CodeAt(bytes, offset);
    if (code.length == 0) return {std::nullopt, {offset}};
    AppendUtf8(out, code.character);
    offset += code.length;
  }
  return {std::move(out), {}};
}

Cp932Result EncodeCp932(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  return EachCode(utf8, std::move(out), [](std::string& bytes, std::uint16_t code) {
    if (code >= 0x100) bytes += static_cast<char>(code >> 8);
    bytes += static_cast<char>(code & 0xFF);
  });
}

Cp932Result StoredCp932(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  return EachCode(utf8, std::move(out), [](std::string& text, std::uint16_t code) {
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    const std::string_view written =
        code >= 0x100 ? std::string_view(bytes, 2) : std::string_view(bytes + 1, 1);
    AppendUtf8(text, CodeAt(written, 0).character);
  });
}
