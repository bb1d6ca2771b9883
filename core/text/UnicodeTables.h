#pragma once

#include <cstddef>
#include <cstdint>

namespace core {

// What the program takes of the Unicode character database, written by
// core/text/make_unicode_tables.py. Every table is sorted by code.

// The canonical decomposition of a character, whole (decomposed again until nothing decomposes
// further): kDecompositionParts[offset] on, `length` characters. Hangul syllables are left out:
// they decompose by arithmetic.
struct Decomposition {
  char32_t code;
  std::uint16_t offset;
  std::uint8_t length;
};
extern const char32_t kDecompositionParts[];
extern const Decomposition kDecompositions[];
extern const std::size_t kDecompositionCount;

// Characters `first` to `last` share the canonical combining class `value`; any other has 0.
struct CombiningClass {
  char32_t first;
  char32_t last;
  std::uint8_t value;
};
extern const CombiningClass kCombiningClasses[];
extern const std::size_t kCombiningClassCount;

// A character and the one it folds to when letter case is ignored.
struct CaseFold {
  char32_t code;
  char32_t folded;
};
extern const CaseFold kCaseFolds[];
extern const std::size_t kCaseFoldCount;

// The format characters (general category Cf), which change how text shows without showing
// themselves: marks of direction (U+202E), zero widths (U+200B), the soft hyphen.
struct CodeRange {
  char32_t first;
  char32_t last;
};
extern const CodeRange kFormatCharacters[];
extern const std::size_t kFormatCharacterCount;

}  // namespace core
