#pragma once

#include <cstddef>
#include <string_view>

// The whole UTF-8 character that starts at byte `offset` of `text`, for naming it in a message.
inline std::string_view CharacterAt(std::string_view text, std::size_t offset) {
  std::size_t end = offset + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(offset, end - offset);
}
