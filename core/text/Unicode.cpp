#include "core/text/Unicode.h"

#include <algorithm>

#include "core/text/UnicodeTables.h"

namespace core {

namespace {

// Hangul syllables decompose by arithmetic into a leading consonant, a vowel and, for all but the
// first of every 28, a trailing consonant (The Unicode Standard, 3.12).
constexpr char32_t kHangulFirst = 0xAC00;
constexpr char32_t kHangulCount = 11172;
constexpr char32_t kLeadingFirst = 0x1100;
constexpr char32_t kVowelFirst = 0x1161;
constexpr char32_t kTrailingBefore = 0x11A7;
constexpr char32_t kVowels = 21;
constexpr char32_t kTrailings = 28;

template <typename Entry>
const Entry* Find(const Entry* table, std::size_t count, char32_t c) {
  const Entry* end = table + count;
  const Entry* found = std::lower_bound(
      table, end, c, [](const Entry& entry, char32_t code) { return entry.code < code; });
  return found != end && found->code == c ? found : nullptr;
}

template <typename Range>
const Range* FindRange(const Range* table, std::size_t count, char32_t c) {
  const Range* end = table + count;
  const Range* found = std::upper_bound(
      table, end, c, [](char32_t code, const Range& range) { return code < range.first; });
  if (found == table) return nullptr;
  --found;
  return c <= found->last ? found : nullptr;
}

int CombiningClassOf(char32_t c) {
  const CombiningClass* range = FindRange(kCombiningClasses, kCombiningClassCount, c);
  return range ? range->value : 0;
}

void AppendDecomposed(std::u32string& text, char32_t c) {
  if (c >= kHangulFirst && c < kHangulFirst + kHangulCount) {
    const char32_t index = c - kHangulFirst;
    text += kLeadingFirst + index / (kVowels * kTrailings);
    text += kVowelFirst + index % (kVowels * kTrailings) / kTrailings;
    if (index % kTrailings != 0) text += kTrailingBefore + index % kTrailings;
    return;
  }
  if (const Decomposition* parts = Find(kDecompositions, kDecompositionCount, c)) {
    text.append(kDecompositionParts + parts->offset, parts->length);
    return;
  }
  text += c;
}

// The canonical decomposition, its combining marks in canonical order: each run of marks sorted,
// stably, by combining class.
std::u32string Decomposed(const std::u32string& text) {
  std::u32string decomposed;
  for (const char32_t c : text) AppendDecomposed(decomposed, c);
  for (auto run = decomposed.begin(); run != decomposed.end();) {
    if (CombiningClassOf(*run) == 0) {
      ++run;
      continue;
    }
    const auto end =
        std::find_if(run, decomposed.end(), [](char32_t c) { return CombiningClassOf(c) == 0; });
    std::stable_sort(
        run, end, [](char32_t a, char32_t b) { return CombiningClassOf(a) < CombiningClassOf(b); });
    run = end;
  }
  return decomposed;
}

// The code point of well-formed UTF-8 that starts at byte `offset`, and how many bytes it takes.
char32_t CodePointAt(std::string_view utf8, std::size_t offset, std::size_t& length) {
  const auto byte = static_cast<unsigned char>(utf8[offset]);
  length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
  char32_t c = length == 1 ? byte : byte & (0x7F >> length);
  for (std::size_t k = 1; k < length && offset + k < utf8.size(); ++k) {
    c = c << 6 | (static_cast<unsigned char>(utf8[offset + k]) & 0x3F);
  }
  return c;
}

std::u32string CodePoints(std::string_view utf8) {
  std::u32string text;
  std::size_t length = 0;
  for (std::size_t i = 0; i < utf8.size(); i += length) text += CodePointAt(utf8, i, length);
  return text;
}

}  // namespace

bool IsFormatCharacter(char32_t c) {
  return FindRange(kFormatCharacters, kFormatCharacterCount, c) != nullptr;
}

std::optional<char32_t> FormatCharacterAt(std::string_view utf8, std::size_t offset) {
  std::size_t length = 0;
  const char32_t c = CodePointAt(utf8, offset, length);
  if (!IsFormatCharacter(c)) return std::nullopt;
  return c;
}

std::u32string LookalikeKey(std::string_view utf8) {
  // A folded character may decompose where the one it folds from did not: the text is decomposed
  // again after the folding.
  std::u32string text = Decomposed(CodePoints(utf8));
  for (char32_t& c : text) {
    if (const CaseFold* fold = Find(kCaseFolds, kCaseFoldCount, c)) c = fold->folded;
  }
  return Decomposed(text);
}

}  // namespace core
