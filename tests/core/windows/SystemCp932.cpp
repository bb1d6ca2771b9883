#include "tests/core/SystemCp932.h"

#include <windows.h>

#include "core/platform/windows/WideText.h"

using namespace core;

// Windows converts code page 932 itself, and agrees with glibc's iconv, on which the files were
// first written, on every double-byte code. Where the two differ, in a few single bytes and in
// characters that no code reads as, Windows is made to give the bytes glibc gives: see
// "Characters with more than one code" in core/FORMAT.md, and tests/core/fixtures/cp932_table.txt
// for the whole mapping.

namespace {

constexpr UINT kCp932 = 932;

bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

// How many bytes the code at `offset` takes, or 0 where it is refused whatever the bytes after it:
// a lead byte without a trail byte, and 80, A0 and FD to FF, which Windows reads as U+0080 and
// private-use characters but glibc does not read at all.
std::size_t CodeLength(std::string_view bytes, std::size_t offset) {
  const auto byte = static_cast<unsigned char>(bytes[offset]);
  if (byte < 0x80 || (byte >= 0xA1 && byte <= 0xDF)) return 1;
  if (!IsLeadByte(byte) || offset + 1 == bytes.size()) return 0;
  return IsTrailByte(static_cast<unsigned char>(bytes[offset + 1])) ? 2 : 0;
}

// False for a code that no character has.
bool Cp932ToWide(std::string_view bytes, std::wstring& wide) {
  wide.clear();
  if (bytes.empty()) return true;
  const int size = static_cast<int>(bytes.size());
  // Every code, of one byte or of two, is one UTF-16 unit.
  wide.resize(bytes.size());
  const int done =
      MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), size);
  wide.resize(static_cast<std::size_t>(done));
  return done > 0;
}

// False for a character that has no code. Without WC_NO_BEST_FIT_CHARS Windows would write a
// look-alike for many (A for Å), and the default character "?" for the rest.
bool WideToCp932(std::wstring_view wide, std::string& bytes) {
  bytes.clear();
  if (wide.empty()) return true;
  const int size = static_cast<int>(wide.size());
  bytes.resize(wide.size() * 2);
  BOOL usedDefault = FALSE;
  const int done = WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide.data(), size,
                                       bytes.data(), size * 2, nullptr, &usedDefault);
  bytes.resize(static_cast<std::size_t>(done));
  return done > 0 && !usedDefault;
}

// Characters that glibc writes with the code of another, the one the code reads as: Windows
// writes only that other one.
struct LookAlike {
  char32_t character;
  wchar_t writtenAs;
};
constexpr LookAlike kLookAlikes[] = {
    {U'\u00A2', L'\uFFE0'},  // ¢ as ￠
    {U'\u00A3', L'\uFFE1'},  // £ as ￡
    {U'\u00A5', L'\\'},      // ¥ as 5C, the backslash on Windows
    {U'\u00AC', L'\uFFE2'},  // ¬ as ￢
    {U'\u2014', L'\u2015'},  // — as ―
    {U'\u2016', L'\u2225'},  // ‖ as ∥
    {U'\u203E', L'~'},       // ‾ as 7E, the tilde on Windows
    {U'\u2212', L'\uFF0D'},  // − as －
    {U'\u301C', L'\uFF5E'},  // 〜 as ～
};

// What Windows alone writes, as the bytes 80, A0 and FD to FF that glibc refuses to read.
bool IsRefused(char32_t c) { return c == U'\u0080' || (c >= U'\uF8F0' && c <= U'\uF8F3'); }

// Tag characters only mark the language of the text around them; glibc drops them.
bool IsDropped(char32_t c) { return c >= U'\U000E0000' && c <= U'\U000E007F'; }

struct Character {
  char32_t code = 0;
  std::size_t length = 0;  // 0 for a byte sequence that is not UTF-8
};

// How many bytes the UTF-8 sequence takes that `first` begins, or 0 for a byte that begins none.
std::size_t SequenceLength(unsigned char first) {
  if (first < 0x80) return 1;
  if (first >= 0xC0 && first <= 0xDF) return 2;
  if (first >= 0xE0 && first <= 0xEF) return 3;
  if (first >= 0xF0 && first <= 0xF7) return 4;
  return 0;
}

// The character at `offset`, as Windows reads UTF-8: it too refuses overlong forms, surrogates and
// values beyond U+10FFFF, as glibc does.
Character CharacterAt(std::string_view utf8, std::size_t offset) {
  const std::size_t length = SequenceLength(static_cast<unsigned char>(utf8[offset]));
  if (length == 0 || offset + length > utf8.size()) return {};
  wchar_t wide[2];
  const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data() + offset,
                                        static_cast<int>(length), wide, 2);
  if (units == 1) return {static_cast<char32_t>(wide[0]), length};
  if (units == 2) {
    return {0x10000 + ((static_cast<char32_t>(wide[0]) - 0xD800) << 10) +
                (static_cast<char32_t>(wide[1]) - 0xDC00),
            length};
  }
  return {};
}

// The character as Windows is to be given it.
void AppendWide(std::wstring& wide, char32_t c) {
  if (IsDropped(c)) return;
  for (const LookAlike& lookAlike : kLookAlikes) {
    if (lookAlike.character == c) {
      wide += lookAlike.writtenAs;
      return;
    }
  }
  if (c < 0x10000) {
    wide += static_cast<wchar_t>(c);
  } else {
    wide += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
    wide += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  }
}

}  // namespace

// The whole text goes to Windows in one call; only when that fails is it taken code by code, to
// find the first that has no character.
Cp932Result SystemDecodeCp932(std::string_view bytes) {
  std::size_t end = 0;
  while (end < bytes.size()) {
    const std::size_t length = CodeLength(bytes, end);
    if (length == 0) break;
    end += length;
  }
  std::wstring wide;
  if (!Cp932ToWide(bytes.substr(0, end), wide)) {
    std::wstring one;
    for (std::size_t offset = 0; offset < end; offset += CodeLength(bytes, offset)) {
      if (!Cp932ToWide(bytes.substr(offset, CodeLength(bytes, offset)), one)) {
        return {std::nullopt, {offset}};
      }
    }
  }
  if (end < bytes.size()) return {std::nullopt, {end}};
  return {Utf8FromWide(wide), {}};
}

Cp932Result SystemEncodeCp932(std::string_view utf8) {
  std::wstring wide;
  std::size_t end = 0;
  while (end < utf8.size()) {
    const Character c = CharacterAt(utf8, end);
    if (c.length == 0 || IsRefused(c.code)) break;
    AppendWide(wide, c.code);
    end += c.length;
  }
  std::string bytes;
  if (!WideToCp932(wide, bytes)) {
    std::string one;
    for (std::size_t offset = 0; offset < end;) {
      const Character c = CharacterAt(utf8, offset);
      std::wstring character;
      AppendWide(character, c.code);
      if (!WideToCp932(character, one)) return {std::nullopt, {offset}};
      offset += c.length;
    }
  }
  if (end < utf8.size()) return {std::nullopt, {end}};
  return {std::move(bytes), {}};
}
