#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataFormat.h"

// words.tsv, the source of the delivered dictionary: one entry a line, the English word, a tab
// and the meaning, in UTF-8. Every entry must reach the dictionary files exactly as written,
// because a learner has to type the meaning letter for letter.

enum class WordListProblem {
  NotTwoFields,      // a line that is not the word, one tab and the meaning
  ControlCharacter,  // a control character other than the tab and the line end
  EmptyWord,
  EmptyMeaning,
  OuterSpace,         // a space before or after the word or the meaning
  NotEnglishLetters,  // detail: the character outside a-z, A-Z, space, hyphen and apostrophe
  Unstorable,         // detail: the character the dictionary files cannot carry
  ChangedWhenStored,  // detail: the character that code page 932 turns into a look-alike
  ListSeparator,      // detail: the separator of a list of meanings
  Bracket,            // detail: the bracket around an explanation
  DuplicateSpelling,  // detail: the line on which the spelling first appears
  TooManyEntries,     // more entries than a 16-bit WordCount can count
};

struct WordListError {
  int line = 0;  // 1-based; 0 where the problem concerns the list as a whole
  WordListProblem problem = WordListProblem::NotTwoFields;
  std::string detail;

  bool operator==(const WordListError&) const = default;
};

// A message for whoever edits the list.
std::string Describe(const WordListError& error);

// The entries in list order, or the first bad line.
std::optional<WordListError> ParseWordList(std::string_view text, std::vector<WordRow>& entries);

// The header record of the delivered dictionary.
inline constexpr std::string_view kHeaderWord = "英単語";
inline constexpr std::string_view kHeaderMeaning = "意味";

// The dictionary file holding the header record and then the entries.
std::string DictionaryFileBytes(const std::vector<WordRow>& entries);
