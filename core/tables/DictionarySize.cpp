#include "core/tables/DictionarySize.h"

#include <cstring>

#include "core/files/FileIo.h"

namespace core {

namespace {

// Two quotes around each of the two texts, the comma and CR LF.
constexpr std::size_t kRecordFrame = 7;

// Half-width katakana, U+FF61 to U+FF9F, are EF BD A1 to EF BE 9F in UTF-8; text[i] is EF.
bool HalfWidthKatakanaAt(std::string_view text, std::size_t i) {
  if (i + 2 >= text.size()) return false;
  const auto second = static_cast<unsigned char>(text[i + 1]);
  const auto third = static_cast<unsigned char>(text[i + 2]);
  return (second == 0xBD && third >= 0xA1) || (second == 0xBE && third <= 0x9F);
}

// The texts need counting only when this comes near the ceiling.
std::size_t DictionaryFileBound(const ModVokaro2& m) {
  std::size_t size = 0;
  for (int i = 0; i <= m.WordCount; ++i) size += RecordSizeBound(m.Words(0, i), m.Words(1, i));
  return size;
}

}  // namespace

std::size_t Cp932Size(std::string_view stored) {
  // Two bytes for every character, less one for each ASCII character and each half-width
  // katakana. Eight bytes are looked at together, so that a text near the ceiling of 256 MiB is
  // counted in a few dozen milliseconds: the high bit of a byte marks it beyond ASCII, and then a
  // clear next bit marks a continuation byte, which starts no character. Each byte's marks add up
  // in its own lane of a word, added together before a lane could pass 255 (8 x 31 = 248).
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  constexpr std::uint64_t kLowBits = 0x0101010101010101;
  std::size_t continuations = 0;
  std::size_t ascii = 0;
  std::size_t i = 0;
  while (i + 8 <= stored.size()) {
    std::uint64_t continuationLanes = 0;
    std::uint64_t asciiLanes = 0;
    for (int word = 0; word < 31 && i + 8 <= stored.size(); ++word, i += 8) {
      std::uint64_t bytes = 0;
      std::memcpy(&bytes, stored.data() + i, 8);
      continuationLanes += (bytes & ~(bytes << 1) & kHighBits) >> 7;
      asciiLanes += (~bytes & kHighBits) >> 7;
    }
    continuations += static_cast<std::size_t>((continuationLanes * kLowBits) >> 56);
    ascii += static_cast<std::size_t>((asciiLanes * kLowBits) >> 56);
  }
  for (; i < stored.size(); ++i) {
    const auto byte = static_cast<unsigned char>(stored[i]);
    continuations += (byte & 0xC0) == 0x80;
    ascii += byte < 0x80;
  }
  std::size_t halfWidth = 0;
  for (std::size_t at = stored.find('\xEF'); at != std::string_view::npos;
       at = stored.find('\xEF', at + 1)) {
    halfWidth += HalfWidthKatakanaAt(stored, at);
  }
  return 2 * (stored.size() - continuations) - ascii - halfWidth;
}

std::size_t RecordSize(std::string_view word, std::string_view meaning) {
  return Cp932Size(word) + Cp932Size(meaning) + kRecordFrame;
}

std::size_t RecordSizeBound(std::string_view word, std::string_view meaning) {
  return word.size() + meaning.size() + kRecordFrame;
}

std::size_t DictionaryFileSize(const ModVokaro2& m) {
  std::size_t size = 0;
  for (int i = 0; i <= m.WordCount; ++i) size += RecordSize(m.Words(0, i), m.Words(1, i));
  return size;
}

bool DictionaryFileTakes(const ModVokaro2& m, std::int64_t growth) {
  if (growth <= 0) return true;
  const auto room = [](std::size_t size) {
    return size <= kMaxFileBytes ? static_cast<std::int64_t>(kMaxFileBytes - size) : -1;
  };
  return growth <= room(DictionaryFileBound(m)) || growth <= room(DictionaryFileSize(m));
}

}  // namespace core
