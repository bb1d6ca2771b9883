#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/format/DataFormat.h"

// The other spellings of the delivered meanings, as EDICT gives them, for the typed course to
// accept once the learner has chosen 表記のゆれを認める (drill/Spellings.h reads what this writes).
//
// EDICT is the Japanese-English dictionary of the Electronic Dictionary Research and Development
// Group, as Debian's edict ships it: EUC-JP, one written form of a word a line, "暗闇 [くらやみ]
// /(n) darkness/the dark/(P)/", the reading in brackets unless the form is kana, then its senses,
// each gloss between slashes, with "(P)" for a common form. The forms of one word share the
// reading and the senses, so they are told by those: 暗やみ and 暗闇 are one word, and くらやみ,
// their reading, is a third way of writing it.
//
// A delivered meaning's word in EDICT is the one written or read as the meaning (with kana in
// either script) with a gloss that is the English word, but for "to", "a", "an", "the" or "one"
// before it and explanations in brackets ("to need", "apple (fruit)", "one month"); where one of
// those is a common form, only the common ones. Where the meaning's common form is no such word,
// the meaning is of another word than EDICT's and gains nothing: 見える is EDICT's "to be seen"
// as well as a rare reading glossed "to see". Forms EDICT marks as irregular or out of date are
// left out, and so is any that is written as another delivered meaning, or as this one once
// folded (drill/Variants.h), which the course accepts anyway.

// One line of EDICT in UTF-8, as code page 932 reads its characters, so that its texts compare
// with the meanings as the data files hold them. Nothing for a line with a character code page
// 932 lacks (JIS X 0212, in EUC-JP after 8F) or bytes that are no EUC-JP.
std::optional<std::string> EucJpLine(std::string_view line);

struct SpellingsOf {
  std::string word;
  std::string meaning;
  std::vector<std::string> spellings;

  bool operator==(const SpellingsOf&) const = default;
};

// The other spellings of each entry of `entries` that has some, in the entries' order; `edict`
// is the dictionary in UTF-8 (EucJpLine), a line each.
std::vector<SpellingsOf> OtherSpellings(const std::vector<core::WordRow>& entries,
                                        const std::vector<std::string>& edict);

// The spellings file as the program reads it (drill/Spellings.h), saying where they come from.
std::string SpellingsFileBytes(const std::vector<SpellingsOf>& spellings);
