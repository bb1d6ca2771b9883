#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// What a name's characters are beyond their codes, by the Unicode character database
// (core/text/UnicodeTables.h).

// Whether `c` is a format character (general category Cf): one that shows nothing itself and
// changes how the text around it shows, such as U+202E, which turns the rest of a line around, or
// U+200B, a space of no width.
bool IsFormatCharacter(char32_t c);

// The format character that starts at byte `offset` of well-formed UTF-8, or none.
std::optional<char32_t> FormatCharacterAt(std::string_view utf8, std::size_t offset);

// `utf8`, well-formed UTF-8, as two texts compare when neither letter case nor how a character is
// composed counts: canonically decomposed (が as か and its voicing mark U+3099, é as e and
// U+0301), case folded, and put in canonical order. Texts with the same key look alike to a
// learner, and a file system that ignores case (Windows') or composes names (macOS's) takes them
// for one name.
std::u32string LookalikeKey(std::string_view utf8);

}  // namespace core
