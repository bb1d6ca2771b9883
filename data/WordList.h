#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/format/DataFormat.h"

// words.tsv, the source of the delivered dictionary: one entry a line, in UTF-8, with four fields
// separated by tabs: the English word, the meaning, the word class and the school level
// (junior or senior), and a fifth, "phrase", on an entry of more than one word (ice cream, get
// up). Only the word and the meaning reach the dictionary files, exactly as written, because a
// learner has to type the meaning letter for letter; the class lets the checks below hold every
// meaning to the written rule for its kind of word.

enum class WordListProblem {
  NotFourFields,     // a line that is not the word, the meaning, the class and the level, and
                     // at most the phrase mark
  ControlCharacter,  // a control character other than the tab and the line end
  EmptyWord,
  EmptyMeaning,
  OuterSpace,          // a space before or after the word or the meaning
  NotEnglishLetters,   // detail: the character outside a-z, A-Z, space, hyphen, apostrophe, stop
  Unstorable,          // detail: the character the dictionary files cannot carry
  ChangedWhenStored,   // detail: the character that code page 932 turns into a look-alike
  ListSeparator,       // detail: the separator of a list of meanings
  Bracket,             // detail: the bracket around an explanation
  UnknownClass,        // detail: the class as written
  UnknownLevel,        // detail: the level as written
  UnknownMark,         // detail: the fifth field as written, which can only be "phrase"
  UnmarkedPhrase,      // a word of more than one word without the phrase mark
  MarkedWord,          // the phrase mark on a single word
  NotDictionaryForm,   // a verb whose meaning is not in the dictionary form
  NotAttributiveForm,  // an adjective whose meaning cannot stand before a noun as it is
  VerbMeaning,         // detail: the class; a noun, adverb or animal whose meaning ends in する
  AdjectiveMeaning,    // an adverb whose meaning ends like an adjective (な, の)
  VariantSpelling,     // detail: the spelling that the list writes otherwise
  DuplicateSpelling,   // detail: the line on which the spelling first appears
  DuplicateMeaning,    // detail: the line on which the meaning first appears
  ConfusableMeaning,   // detail: the line whose meaning differs only by い against な
  JuniorAfterSenior,   // detail: the line on which the senior entries begin
  TooManyEntries,      // more entries than a 16-bit WordCount can count
};

struct WordListError {
  int line = 0;  // 1-based; 0 where the problem concerns the list as a whole
  WordListProblem problem = WordListProblem::NotFourFields;
  std::string detail;

  bool operator==(const WordListError&) const = default;
};

// A message for whoever edits the list.
std::string Describe(const WordListError& error);

struct WordList {
  std::vector<core::WordRow> entries;  // in list order, the junior block first
  std::size_t juniorCount = 0;
};

// The list, or its first bad line.
std::optional<WordListError> ParseWordList(std::string_view text, WordList& list);

// The header record of the delivered dictionary.
inline constexpr std::string_view kHeaderWord = "英単語";
inline constexpr std::string_view kHeaderMeaning = "意味";

// The dictionary file holding the header record and then the entries.
std::string DictionaryFileBytes(const std::vector<core::WordRow>& entries);
