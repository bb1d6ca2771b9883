#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The whole UTF-8 character that starts at byte `offset` of `text`, for naming it in a message.
inline std::string_view CharacterAt(std::string_view text, std::size_t offset) {
  std::size_t end = offset + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(offset, end - offset);
}

// The first `characters` characters of `text`, or all of it when it is shorter.
inline std::string_view Utf8Prefix(std::string_view text, std::size_t characters) {
  std::size_t end = 0;
  for (; characters > 0 && end < text.size(); --characters) end += CharacterAt(text, end).size();
  return text.substr(0, end);
}

// The control character that starts at byte `offset` of `text`: C0 (U+0000 to U+001F), DEL or C1
// (U+0080 to U+009F). None of them shows as a character; a terminal acts on them instead.
std::optional<char32_t> ControlAt(std::string_view text, std::size_t offset);

// A character by its code, "U+001B", for one that cannot be shown.
std::string CodeOf(char32_t c);

// The byte offset of the first sequence that is not well-formed UTF-8, or the size of `text` when
// all of it is. Overlong forms, surrogates and code points beyond U+10FFFF are not well-formed.
std::size_t FirstInvalidUtf8(std::string_view text);

// The UTF-8 bytes of one code point.
std::string Utf8Of(char32_t c);

// UTF-16 (the bytes after its byte-order mark) as UTF-8. On failure, a lone surrogate or an odd
// byte at the end, `utf8` is empty and `converted` holds what came before it.
struct Utf16Result {
  std::optional<std::string> utf8;
  std::string converted;
};
Utf16Result Utf16ToUtf8(std::string_view bytes, bool bigEndian);

}  // namespace core
