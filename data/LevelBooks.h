#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

// The level books delivered with the program: 中学英語, the junior block of the delivered
// dictionary, and 高校英語, its senior block, each a word book of its own (core/books) beside the
// main book, which holds the whole list. The program carries their words, which the build takes
// from data/words.tsv, so that every data folder can be given them, however it was made.

struct DeliveredWord {
  std::string_view word;
  std::string_view meaning;
};

// The blocks, in list order; written by the build (generate_dictionary).
std::span<const DeliveredWord> JuniorWords();
std::span<const DeliveredWord> SeniorWords();

struct LevelBook {
  std::string_view name;
  std::span<const DeliveredWord> words;
};

// The level books, in the order of their blocks.
std::array<LevelBook, 2> LevelBooks();

// Makes each level book that the data folder `dataFolder` (ending in "/") has no book of that
// name for, as a book made from a list is made (MakeBook): all or nothing, with the main book's
// settings and every entry new. A book of that name already there, whatever it holds, is the
// learner's and stays as it is; a book that cannot be made (a full disk, settings whose capacity
// is smaller than the book) is left for the next start, and nothing of it is written.
void AddLevelBooks(const std::string& dataFolder);
