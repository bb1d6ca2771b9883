#include "core/text/Cp932.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <variant>

#include "core/text/Cp932Tables.h"

namespace core {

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

// For each character of the Basic Multilingual Plane, where every character code page 932 has
// lies: the code it is written as, 0 for none, and the character that code reads as.
struct Characters {
  std::array<std::uint16_t, 0x10000> written{};
  std::array<char16_t, 0x10000> stored{};
};

char16_t ReadAs(std::uint16_t code) {
  if (code < 0x80) return code;
  if (code < 0x100) return kCp932HighSingleBytes[code - 0x80];
  return kCp932DoubleBytes[*DoubleByteIndex(code >> 8, code & 0xFF)];
}

Characters MakeCharacters() {
  Characters characters;
  auto& written = characters.written;
  for (unsigned byte = 0; byte < 0x80; ++byte) written[byte] = static_cast<std::uint16_t>(byte);
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    const char16_t c = kCp932HighSingleBytes[byte - 0x80];
    if (c != 0 && written[c] == 0) written[c] = static_cast<std::uint16_t>(byte);
  }
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(lead)) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      const std::optional<std::size_t> index = DoubleByteIndex(lead, trail);
      if (!index) continue;
      const char16_t c = kCp932DoubleBytes[*index];
      if (c != 0 && written[c] == 0) written[c] = static_cast<std::uint16_t>(lead << 8 | trail);
    }
  }
  for (std::size_t i = 0; i < kCp932WrittenOtherwiseCount; ++i) {
    written[kCp932WrittenOtherwise[i].character] = kCp932WrittenOtherwise[i].code;
  }
  for (std::size_t c = 0; c < 0x10000; ++c) {
    if (written[c] != 0 || c == 0) characters.stored[c] = ReadAs(written[c]);
  }
  return characters;
}

const Characters& TheCharacters() {
  static const Characters characters = MakeCharacters();
  return characters;
}

// Tag characters only mark the language of the text around them; glibc drops them.
bool IsDropped(char32_t c) { return c >= 0xE0000 && c <= 0xE007F; }

char* PutUtf8(char* out, char16_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | c >> 6);
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | c >> 12);
    *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// How many bytes from `offset` on are ASCII, which both encodings write alike, up to the end or a
// byte beyond ASCII; eight bytes are looked at together.
std::size_t AsciiRun(std::string_view text, std::size_t offset) {
  std::size_t end = offset;
  while (end + 8 <= text.size()) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, text.data() + end, 8);
    if ((bytes & 0x8080808080808080) != 0) break;
    end += 8;
  }
  while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
  return end - offset;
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

// CharacterAt, with the characters of two and three bytes that kana and kanji take read at once.
inline Character CharacterOrNot(std::string_view utf8, std::size_t offset) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[offset + i]); };
  const unsigned first = byte(0);
  // E1 to EC and EE to EF lead to neither an overlong form nor a surrogate.
  if (((first >= 0xE1 && first <= 0xEC) || first >= 0xEE) && first <= 0xEF &&
      offset + 3 <= utf8.size() && (byte(1) & 0xC0) == 0x80 && (byte(2) & 0xC0) == 0x80) {
    return {(first & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu), 3};
  }
  if (first >= 0xC2 && first <= 0xDF && offset + 2 <= utf8.size() && (byte(1) & 0xC0) == 0x80) {
    return {(first & 0x1Fu) << 6 | (byte(1) & 0x3Fu), 2};
  }
  return CharacterAt(utf8, offset);
}

// Walks the UTF-8 text character by character, handing `put` each character and the code it is
// written as, from `out` on; gives where the output ends, or the offset of the first character
// that is not UTF-8 or has no code.
template <typename Put>
std::variant<char*, std::size_t> PutEach(std::string_view utf8, char* out, Put put) {
  const Characters& characters = TheCharacters();
  for (std::size_t offset = 0; offset < utf8.size();) {
    // Kana and kanji come one after another: a run of ASCII is looked for only where one starts.
    if (static_cast<unsigned char>(utf8[offset]) < 0x80) {
      const std::size_t ascii = AsciiRun(utf8, offset);
      std::memcpy(out, utf8.data() + offset, ascii);
      out += ascii;
      offset += ascii;
      continue;
    }
    const Character c = CharacterOrNot(utf8, offset);
    if (c.length == 0) return offset;
    if (!IsDropped(c.code)) {
      if (c.code >= 0x10000 || characters.written[c.code] == 0) return offset;
      out = put(out, characters, static_cast<char16_t>(c.code));
    }
    offset += c.length;
  }
  return out;
}

// PutEach into a text of its own, of at most `growth` times the UTF-8 bytes.
template <typename Put>
Cp932Result EachCode(std::string_view utf8, std::size_t growth, Put put) {
  std::string out(utf8.size() * growth, '\0');
  const std::variant<char*, std::size_t> end = PutEach(utf8, out.data(), put);
  if (const std::size_t* failure = std::get_if<std::size_t>(&end))
    return {std::nullopt, {*failure}};
  out.resize(static_cast<std::size_t>(std::get<char*>(end) - out.data()));
  return {std::move(out), {}};
}

char* PutCode(char* out, const Characters& characters, char16_t c) {
  const std::uint16_t code = characters.written[c];
  if (code >= 0x100) *out++ = static_cast<char>(code >> 8);
  *out++ = static_cast<char>(code & 0xFF);
  return out;
}

}  // namespace

Cp932Result DecodeCp932(std::string_view bytes) {
  // A character takes one or two bytes in code page 932 and one to three in UTF-8, and never fewer
  // in UTF-8: a half-width katakana grows from one byte to three, a kanji from two to three.
  std::string out(bytes.size() * 3, '\0');
  char* end = out.data();
  for (std::size_t offset = 0; offset < bytes.size();) {
    const std::size_t ascii = AsciiRun(bytes, offset);
    std::memcpy(end, bytes.data() + offset, ascii);
    end += ascii;
    offset += ascii;
    if (offset == bytes.size()) break;
    const Code code = CodeAt(bytes, offset);
    if (code.length == 0) return {std::nullopt, {offset}};
    end = PutUtf8(end, code.character);
    offset += code.length;
  }
  out.resize(static_cast<std::size_t>(end - out.data()));
  return {std::move(out), {}};
}

// No character takes more bytes in code page 932 than in UTF-8.
Cp932Result EncodeCp932(std::string_view utf8) { return EachCode(utf8, 1, PutCode); }

char* EncodeCp932Into(std::string_view utf8, char* out) {
  const std::variant<char*, std::size_t> end = PutEach(utf8, out, PutCode);
  return std::holds_alternative<char*>(end) ? std::get<char*>(end) : nullptr;
}

// A character stored as another grows by half at most: ¢ of two bytes is stored as ￠ of three.
Cp932Result StoredCp932(std::string_view utf8) {
  return EachCode(utf8, 2, [](char* out, const Characters& characters, char16_t c) {
    return PutUtf8(out, characters.stored[c]);
  });
}

}  // namespace core
