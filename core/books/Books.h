#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/format/DataError.h"
#include "core/tables/ModVokaro2.h"
#include "core/wordlist/WordListFile.h"

// Word books: a teacher's list drilled on its own. A book is a data folder of its own,
// books/<name>/ in the main data folder, with the four data files, its backups, its lock and its
// commits, so that every procedure that works on a data folder works on a book as it is. The main
// data folder itself is the main book. A book's folder is named in UTF-8.

inline constexpr std::string_view kBooksFolder = "books";

// Why `name` cannot name a book, as a Japanese message for the learner, or nothing. Refused:
// empty, not UTF-8, a path separator (/ or \), "." or "..", characters a Windows file name cannot
// hold (< > : " | ? * and controls), a trailing dot or space, Windows' reserved device names (CON,
// NUL, COM1, ...), the temporary name a book has while it is made (IsTempFileName), and one longer
// than a file name may be once that temporary suffix is added.
std::optional<std::string> RefusedBookName(std::string_view name);

// The folder of book `name` in the main data folder `dataFolder`; both end in "/".
std::string BookFolder(const std::string& dataFolder, std::string_view name);

// Whether book `name` is there, or anything else of its name that keeps it from being made.
bool BookExists(const std::string& dataFolder, std::string_view name);

// How many words the dictionary of the data folder `folder` holds, or why it cannot be read.
std::variant<int, DataError> CountWords(const std::string& folder);

struct BookListing {
  std::string name;
  int words = 0;
  std::optional<DataError> error;  // its English.dat cannot be read; `words` is 0 then
};

// Every book under dataFolder/books/, sorted by name; entries that are not folders, or whose name
// RefusedBookName refuses, are left out, and so is all of a books/ that is a link.
std::vector<BookListing> ListBooks(const std::string& dataFolder);

// Readies `m` for book `name`, not yet made in `dataFolder`: the main book's settings, marked as
// run once, and empty tables at its capacity. A list planned on them (PlanImport) is refused, and
// registers its words, just as MakeBook will. m.AppDir is the book's folder, so that no save on
// them reaches the main book.
std::optional<DataError> ReadyNewBook(ModVokaro2& m, const std::string& dataFolder,
                                      std::string_view name);

// Makes book `name` from a list: English.dat and English.bac hold the words an import into an
// empty dictionary registers, in list order (so 辞書の初期値化 brings the list back), Kiroku.dat
// every entry new, Kidou.dat the main book's settings marked as run once. Refused, leaving no book
// nor any part of one, when the name is refused (BookNameRefused), the book exists (BookExists), or
// the list is (ListRefused, at its first refused line).
std::optional<DataError> MakeBook(const std::string& dataFolder, std::string_view name,
                                  const ListContent& list);
