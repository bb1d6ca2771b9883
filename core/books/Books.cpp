#include "core/books/Books.h"

#include <algorithm>
#include <cassert>
#include <cerrno>

#include "core/files/FileIo.h"
#include "core/files/FolderLock.h"
#include "core/folder/Commit.h"
#include "core/folder/DataFiles.h"
#include "core/format/DataFormat.h"
#include "core/format/FileNames.h"
#include "core/tables/Entries.h"
#include "core/text/DeviceNames.h"
#include "core/text/Unicode.h"
#include "core/text/Utf8.h"
#include "core/wordlist/Import.h"

namespace core {

namespace {

// A book is made under its name with kTempInfix and random characters added, and that name too
// must fit the file system: 255 bytes on Linux and 255 UTF-16 units on Windows, which a UTF-8
// name never has more of than it has bytes.
constexpr std::size_t kMaxNameBytes = 255 - kTempInfix.size() - kTempRandomChars;

// A folder as the system names it, without the "/" that ends it in the core.
std::string WithoutSlash(std::string folder) {
  folder.pop_back();
  return folder;
}

std::string BooksFolder(const std::string& dataFolder) {
  return dataFolder + std::string(kBooksFolder);
}

// The words of a new book, with their header record as the delivered dictionary names them.
void Fill(ModVokaro2& m, ImportPlan plan) {
  m.Words(0, 0) = "英単語";
  m.Words(1, 0) = "意味";
  for (WordRow& entry : plan.added) AppendStoredEntry(m, std::move(entry[0]), std::move(entry[1]));
}

// The book's files, each synced, in the empty folder `folder`.
std::optional<DataError> WriteBookFiles(const ModVokaro2& m, const std::string& folder) {
  std::optional<std::string> dictionary = DictionaryBytes(m.Words, m.WordCount);
  // PlanImport lets through only texts that the files can carry.
  assert(dictionary);
  const std::vector<FileUpdate> files = {
      {std::string(kSettingsFile), SettingsBytes(m.Kidou)},
      {std::string(kDictionaryFile), *dictionary},
      {std::string(kFactoryFile), *dictionary},
      {std::string(kRecordsFile), RecordsBytes(m.Kiroku, m.WordCount)}};
  for (const FileUpdate& file : files) {
    if (const auto error = WriteNewFile(folder + "/" + file.name, file.bytes)) {
      return DataError{file.name, 0, DataProblem::CannotWrite, *error};
    }
  }
  if (const auto error = SyncFolderOf(folder + "/" + files.front().name)) {
    return DataError{files.front().name, 0, DataProblem::CannotWrite, *error};
  }
  return std::nullopt;
}

// A book's folder made in part or whole: the files in it, then the folder. Nothing in it is
// followed.
void RemoveBookFolder(const std::string& folder) {
  for (const std::string& name : NamesIn(folder)) RemoveFile(folder + "/" + name);
  RemoveEmptyFolder(folder);
}

}  // namespace

std::optional<std::string> RefusedBookName(std::string_view name) {
  if (name.empty()) return "単語帳の名前を入れてください。";
  if (FirstInvalidUtf8(name) != name.size()) return "単語帳の名前に読めない文字があります。";
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (const std::optional<char32_t> control = ControlAt(name, i)) {
      return "単語帳の名前に制御文字（" + CodeOf(*control) + "）は使えません。";
    }
    if (const std::optional<char32_t> format = FormatCharacterAt(name, i)) {
      return "単語帳の名前に、表示されない書式文字（" + CodeOf(*format) + "）は使えません。";
    }
    if (std::string_view("/\\<>:\"|?*").find(name[i]) != std::string_view::npos) {
      return "単語帳の名前に「" + std::string(1, name[i]) + "」は使えません。";
    }
  }
  if (name == "." || name == "..")
    return "「" + std::string(name) + "」は単語帳の名前にできません。";
  if (name.ends_with('.') || name.ends_with(' ')) {
    return "単語帳の名前の最後に「.」や空白は使えません。";
  }
  if (IsWindowsDeviceName(name)) {
    return "「" + std::string(name) +
           "」は Windows が装置に使う名前なので、単語帳の名前にできません。";
  }
  if (IsTempFileName(name)) {
    return "「" + std::string(kTempInfix) +
           "」で終わる名前は、保存の途中のファイルと区別できないため使えません。";
  }
  if (name.size() > kMaxNameBytes) {
    return "単語帳の名前が長すぎます（半角で " + std::to_string(kMaxNameBytes) + " 文字、全角で " +
           std::to_string(kMaxNameBytes / 3) + " 文字まで）。";
  }
  return std::nullopt;
}

std::string BookFolder(const std::string& dataFolder, std::string_view name) {
  return BooksFolder(dataFolder) + "/" + std::string(name) + "/";
}

bool IsBook(const std::string& dataFolder, std::string_view name) {
  // By its name as listed: on Windows "unit" would find the folder of "Unit" too.
  const std::vector<BookListing> books = ListBooks(dataFolder);
  return std::any_of(books.begin(), books.end(),
                     [name](const BookListing& book) { return book.name == name; });
}

bool BookExists(const std::string& dataFolder, std::string_view name) {
  return Exists(WithoutSlash(BookFolder(dataFolder, name)));
}

std::optional<std::string> LookalikeBook(const std::string& dataFolder, std::string_view name) {
  const std::u32string key = LookalikeKey(name);
  for (BookListing& book : ListBooks(dataFolder)) {
    if (book.name != name && LookalikeKey(book.name) == key) return std::move(book.name);
  }
  return std::nullopt;
}

std::variant<int, DataError> CountWords(const std::string& folder) {
  const FileBytes file = ReadWholeFile(folder + std::string(kDictionaryFile));
  if (!file.bytes) return CannotRead(kDictionaryFile, file);
  // As many rows as any start could read, so that only a dictionary no start reads is refused.
  Table<std::string, 2> words(kMax16 + 1);
  int rows = 0;
  if (auto error = ParseDictionary(*file.bytes, kDictionaryFile, words, rows)) return *error;
  return rows - 1;
}

std::vector<BookListing> ListBooks(const std::string& dataFolder) {
  std::vector<BookListing> books;
  // A link or a file is not followed, as MakeBook follows none.
  const std::string folder = BooksFolder(dataFolder);
  if (!IsFolder(folder)) return books;
  for (std::string& name : NamesIn(folder)) {
    if (RefusedBookName(name) || !IsFolder(folder + "/" + name)) continue;
    books.push_back({std::move(name)});
  }
  std::sort(books.begin(), books.end(),
            [](const BookListing& a, const BookListing& b) { return a.name < b.name; });
  return books;
}

void RemoveUnfinishedBooks(const std::string& dataFolder) {
  const std::string folder = BooksFolder(dataFolder);
  if (!IsFolder(folder)) return;
  // Every make holds a share of this lock from before its temporary folder is made until it has
  // its name: held alone, no make is under way, and every temporary folder is a crash's.
  FolderLock alone;
  if (!alone.Take(folder + "/")) return;
  for (const std::string& name : NamesIn(folder)) {
    if (IsTempFileName(name) && IsFolder(folder + "/" + name))
      RemoveBookFolder(folder + "/" + name);
  }
}

std::optional<DataError> ReadyNewBook(ModVokaro2& m, const std::string& dataFolder,
                                      std::string_view name) {
  m.AppDir = dataFolder;
  if (auto error = ReadSettings(m)) return error;
  // Reading the settings has made sure that slot 1 is a whole number of 0 or more.
  const double maxWords = *SlotNumber(m.Kidou[kMaxWordsSlot]);
  m.CreateTables(static_cast<std::int16_t>(std::min<double>(maxWords, kMax16)));
  m.Kidou[kRecordsFlagSlot] = 1.0;
  // Not the main book's folder: a save on these tables before the book is made must fail.
  m.AppDir = BookFolder(dataFolder, name);
  return std::nullopt;
}

std::optional<DataError> MakeBook(const std::string& dataFolder, std::string_view name,
                                  const ListContent& list) {
  const std::string named(name);
  if (RefusedBookName(name)) return DataError{named, 0, DataProblem::BookNameRefused};
  // Looked for first: on Windows the look-alike is there by this name too.
  if (auto lookalike = LookalikeBook(dataFolder, name)) {
    return DataError{named, 0, DataProblem::BookExists, 0, std::move(*lookalike)};
  }
  if (BookExists(dataFolder, name)) return DataError{named, 0, DataProblem::BookExists};
  ModVokaro2 m;
  if (auto error = ReadyNewBook(m, dataFolder, name)) return error;
  ImportPlan plan = PlanImport(m, list, false);
  if (plan.Refused()) return DataError{named, plan.refusals.front().line, DataProblem::ListRefused};
  Fill(m, std::move(plan));

  const std::string books = BooksFolder(dataFolder);
  const std::string folder = WithoutSlash(BookFolder(dataFolder, name));
  if (const auto error = MakeFolder(books)) {
    if (*error != EEXIST) {
      return DataError{std::string(kBooksFolder), 0, DataProblem::CannotWrite, *error};
    }
  } else if (const auto unsynced = SyncFolderOf(books)) {
    return DataError{std::string(kBooksFolder), 0, DataProblem::CannotWrite, *unsynced};
  }
  // A link or a file is not followed: the learner's books stay in the data folder.
  if (!IsFolder(books)) {
    return DataError{std::string(kBooksFolder), 0, DataProblem::CannotWrite, ENOTDIR};
  }
  RemoveUnfinishedBooks(dataFolder);
  // Made whole under a temporary name, which no listing takes for a book, then given its own. A
  // crash before then leaves the temporary folder, which RemoveUnfinishedBooks removes once no
  // make holds a share of the lock.
  FolderLock making;
  making.Share(books + "/");
  std::variant<std::string, int> temp = MakeTempFolder(folder);
  if (const int* error = std::get_if<int>(&temp)) {
    return DataError{named, 0, DataProblem::CannotWrite, *error};
  }
  const std::string& made = std::get<std::string>(temp);
  if (auto error = WriteBookFiles(m, made)) {
    RemoveBookFolder(made);
    return error;
  }
  if (const auto error = RenameFile(made, folder)) {
    RemoveBookFolder(made);
    // Another run made the book meanwhile.
    if (*error == EEXIST || *error == ENOTEMPTY)
      return DataError{named, 0, DataProblem::BookExists};
    return DataError{named, 0, DataProblem::CannotWrite, *error};
  }
  // Made, whether the name lasts through a power cut or not: without it the folder is a leftover
  // for the next start to remove, and the list can be imported again.
  static_cast<void>(SyncFolderOf(folder));
  return std::nullopt;
}

}  // namespace core
