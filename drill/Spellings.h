#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace drill {

// The other ways a Japanese dictionary writes the delivered meanings (暗やみ: 暗闇, くらやみ),
// which the build takes from EDICT and delivers beside the data files as kSpellingsFile, never in
// English.dat. They belong to a delivered word with its delivered meaning: an entry whose meaning
// the learner has changed, or that another word holds, has none.
//
// The file is UTF-8 with LF line ends: lines starting with "#" say where it comes from, and every
// other line is a word, its meaning and one or more other spellings, separated by tabs.
class Spellings {
 public:
  // The spellings of `text`, the file's content. A line without a spelling is passed over.
  static Spellings Parse(std::string_view text);

  // The other spellings of `meaning` as the meaning of `word`, none for an entry not delivered.
  std::span<const std::string> Of(std::string_view word, std::string_view meaning) const;

  bool empty() const { return byEntry_.empty(); }

 private:
  // By the word and the meaning joined by a tab, which neither holds.
  std::unordered_map<std::string, std::vector<std::string>> byEntry_;
};

inline constexpr std::string_view kSpellingsFile = "Spellings.tsv";

// The spellings in the file at `path`; none when it is missing or cannot be read, as for a
// program directory made before the build delivered them.
Spellings ReadSpellings(const std::string& path);

}  // namespace drill
