#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/format/DataError.h"
#include "core/tables/ModVokaro2.h"

namespace core {

// Word lists brought in from elsewhere, such as a teacher's spreadsheet, and taken out again: two
// columns, the English word and its meaning, one row a line.
//
// Read: comma- or tab-separated, told apart by whichever of the two comes first; fields quoted or
// not, a quoted field holding separators and line ends (and doubled quotes, which stand for a
// quote and so are refused); LF, CR LF or CR line ends; UTF-8 with or without a byte-order mark,
// UTF-16 with its byte-order mark (a spreadsheet's "Unicode text"), or else code page 932. Blanks
// around a field do not belong to it. A first row that names the columns (英単語 and 意味, English
// and Japanese, word and meaning, ...) is a header, and is skipped; so are blank lines and rows of
// empty fields, which spreadsheets write for empty rows. Columns after the second are ignored. In
// a comma-separated list, a quoted field that starts with an apostrophe before what a spreadsheet
// takes for a formula ("'=1+1") loses that apostrophe, the guard a CSV export puts there.

struct ListRow {
  int line = 0;  // where the row starts, 1-based
  std::string word;
  std::string meaning;

  bool operator==(const ListRow&) const = default;
};

enum class ListProblem {
  Unreadable,      // neither UTF-8 nor code page 932; the line of the first byte neither can read
  UnclosedQuote,   // a quoted field without its closing quote
  TextAfterQuote,  // characters between a closing quote and the next separator
  NoWord,
  NoMeaning,
  Unstorable,      // character: the character the data files cannot carry (see ToStorable)
  DictionaryFull,  // count: how many new words from this line on do not fit
  TooLarge,        // from this line on, English.dat would grow too large to be read back
};

// Why a row cannot come in. Any refusal keeps the whole list out.
struct ListRefusal {
  ListRefusal() = default;
  ListRefusal(int line, ListProblem problem, std::string character = {}, int count = 0)
      : line(line), problem(problem), character(std::move(character)), count(count) {}

  int line = 0;
  ListProblem problem = ListProblem::Unreadable;
  std::string character;
  int count = 0;

  bool operator==(const ListRefusal&) const = default;
};

// A Japanese message for the learner, led by the line number.
std::string Describe(const ListRefusal& refusal, const ModVokaro2& m);

// The rows of a list in list order, every text as the data files will give it back (ToStorable),
// and the rows refused.
struct ListContent {
  std::vector<ListRow> rows;
  std::vector<ListRefusal> refusals;
};
ListContent ParseListFile(std::string_view bytes);
// The file at `path` (in the file system's encoding), or why it cannot be read.
[[nodiscard]] std::variant<ListContent, DataError> ReadListFile(const std::string& path);

// How the dictionary is written out as a list.
enum class ListFormat {
  Tsv,  // UTF-8 without a byte-order mark, tab-separated, LF line ends
  // For spreadsheets: UTF-8 with a byte-order mark, comma-separated, CR LF line ends. A text that
  // a spreadsheet would take for a formula and run ("=HYPERLINK(...)", "+81-3-...") is quoted with
  // an apostrophe before it, which makes it text there, and which the import takes off again.
  CsvUtf8,
  CsvCp932,  // the same in code page 932 without the mark, for spreadsheets that know no UTF-8
};

// The dictionary as a list: a header line, then per entry the English word, the meaning and the
// states in modes 1 to 4. Read back, it gives the same words and meanings.
std::string ListFileBytes(const ModVokaro2& m, ListFormat format);
// Written so that an old file at `path` is replaced whole or not at all.
[[nodiscard]] std::optional<DataError> WriteListFile(const ModVokaro2& m, const std::string& path,
                                                     ListFormat format);

}  // namespace core
