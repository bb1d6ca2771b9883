#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/format/DataError.h"
#include "core/tables/ModVokaro2.h"
#include "core/wordlist/WordListFile.h"

namespace core {

// Word books: a teacher's list drilled on its own. A book is a data folder of its own,
// books/<name>/ in the main data folder, with the four data files, its backups, its lock and its
// commits, so that every procedure that works on a data folder works on a book as it is. The main
// data folder itself is the main book. A book's folder is named in UTF-8.

inline constexpr std::string_view kBooksFolder = "books";

// Why `name` cannot name a book, as a Japanese message for the learner, or nothing. Refused:
// empty, not UTF-8, a path separator (/ or \), "." or "..", characters a Windows file name cannot
// hold (< > : " | ? * and controls), format characters (U+202E, U+200B: IsFormatCharacter), a
// trailing dot or space, Windows' reserved device names (CON, NUL, COM0, COM¹, ...:
// IsWindowsDeviceName), the temporary name a book has while it is made (IsTempFileName), and one
// longer than a file name may be once that temporary suffix is added.
std::optional<std::string> RefusedBookName(std::string_view name);

// The folder of book `name` in the main data folder `dataFolder`; both end in "/".
std::string BookFolder(const std::string& dataFolder, std::string_view name);

// Whether `name` is a book of `dataFolder`, by the very name ListBooks lists it under: a folder
// itself, in a books/ that is a folder itself. Only such a book may be opened, written or read: a
// link there would lead its saves out of the books, into the main book or anywhere else.
bool IsBook(const std::string& dataFolder, std::string_view name);

// Whether book `name` is there, or anything else of its name that keeps it from being made.
bool BookExists(const std::string& dataFolder, std::string_view name);

// The book of `dataFolder` whose name differs from `name` only in letter case or in how its
// characters are composed (LookalikeKey): "Unit" for "unit", which Windows takes for one folder,
// or "が" written as one character for "が" written as two, which macOS does. None when no other
// book's name looks like it.
std::optional<std::string> LookalikeBook(const std::string& dataFolder, std::string_view name);

// How many words the dictionary of the data folder `folder` holds, or why it cannot be read.
[[nodiscard]] std::variant<int, DataError> CountWords(const std::string& folder);

struct BookListing {
  std::string name;
};

// Every book under dataFolder/books/ by name, sorted; entries that are not folders, or whose name
// RefusedBookName refuses, are left out, and so is all of a books/ that is a link. Nothing in the
// books is read: their words are counted apart (CountWords).
std::vector<BookListing> ListBooks(const std::string& dataFolder);

// Removes what a make of a book cut short left in books/ (MakeBook), unless a book is being made
// there now. Run at every start on the main book, and before a book is made.
void RemoveUnfinishedBooks(const std::string& dataFolder);

// Readies `m` for book `name`, not yet made in `dataFolder`: the main book's settings, marked as
// run once, and empty tables at its capacity. A list planned on them (PlanImport) is refused, and
// registers its words, just as MakeBook will. m.AppDir is the book's folder, so that no save on
// them reaches the main book.
[[nodiscard]] std::optional<DataError> ReadyNewBook(ModVokaro2& m, const std::string& dataFolder,
                                                    std::string_view name);

// Makes book `name` from a list: English.dat and English.bac hold the words an import into an
// empty dictionary registers, in list order (so 辞書の初期値化 brings the list back), Kiroku.dat
// every entry new, Kidou.dat the main book's settings marked as run once. Refused, leaving no book
// nor any part of one, when the name is refused (BookNameRefused), the book exists or another's
// name looks like it (BookExists, partner: that book), or the list is (ListRefused, at its first
// refused line). Made under a temporary name, which a crash may leave: RemoveUnfinishedBooks.
[[nodiscard]] std::optional<DataError> MakeBook(const std::string& dataFolder,
                                                std::string_view name, const ListContent& list);

}  // namespace core
