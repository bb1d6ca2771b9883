#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace core {

struct FileBytes;

enum class DataProblem {
  CannotOpen,        // detail: the system's error number
  NotRegularFile,    // a device, a pipe, a socket or a folder where a file belongs
  TooLarge,          // beyond any real dictionary: see kMaxFileBytes
  CannotWrite,       // detail: the system's error number
  CommitUnfinished,  // detail: the system's error number; the save is pending (SaveOutcome)
  // The commit that a journal records could not be completed. detail: the system's error number;
  // partner: the data file it could not replace. The file is the journal.
  JournalUnfinished,
  AlreadyRunning,    // another copy of the program works on the same data folder
  NoDataHome,        // file: the environment variable that does not tell where the data go
  CannotBackUp,      // detail: the system's error number; the save went ahead without a backup
  NoRoomForBackup,   // the disk had room for the save alone, which went ahead without a backup
  BackupNotFolder,   // backup/ is a link or a file: it is not followed, and no backup is taken
  BadEncoding,       // a byte sequence that is not code page 932
  UnclosedQuote,     // a text field without its closing quote
  TextAfterQuote,    // characters between a closing quote and the next comma
  StrayQuote,        // a quote inside an unquoted field
  FieldCount,        // detail: how many fields a record of this file holds
  TooFewSettings,    // Kidou.dat ends before its 18th field
  NumberOutOfRange,  // a number that overflows a double, or one too small to tell from 0
  MaxWordsNotWhole,  // slot 1 is not a whole number of 0 or more
  FilterNotNumber,   // detail: the slot number (2 or 3)
  NotWholeNumber,    // a records field that is not a whole number
  OutOf16Bits,       // a records field beyond -32768..32767
  BadState,          // detail: the state read
  TooManyEntries,    // detail: the number of entries the tables hold
  NoRecord,          // a dictionary without even its header record
  // The word books (core/books/Books.h). file: the book's name.
  BookNameRefused,  // a name that no book may have (RefusedBookName says why)
  // A book, or anything else, has the name already. partner: a book whose name differs only in
  // letter case or in how its characters are composed, where that is what keeps it.
  BookExists,
  ListRefused,  // line: the list's first row that cannot come in
  // History.tsv is not a history. partner: the name it was set aside as, empty where it was not.
  HistoryBroken,
  // History.tsv was not brought up to date; the records were saved. detail: the system's error
  // number, or 0 for something in its place that is no regular file or too large.
  HistoryNotWritten,
  // Kiroku.log could not be written: the answers since the last save are kept only in memory
  // until the next save. detail: the system's error number.
  AnswerLogNotWritten,
  // Kiroku.log was not applied but set aside. detail: why (AnswerLogRefusal); line: the line
  // that does not fit, where one does not; partner: the folder it was moved into, empty where it
  // could not be moved.
  AnswerLogSetAside,
};

// Why a start set an answer log aside.
enum class AnswerLogRefusal {
  OtherFiles,      // it continues other files than the data folder holds
  DoesNotFit,      // a change does not fit the records as the changes before it left them
  Unreadable,      // it is not an answer log, or a line of it is broken
  NotRegularFile,  // a folder, a link, a device or a pipe, or too large
};

// What went wrong with a data file. The windows turn it into a message with Describe.
struct [[nodiscard]] DataError {
  DataError() = default;
  DataError(std::string file, int line, DataProblem problem, int detail = 0,
            std::string partner = {})
      : file(std::move(file)),
        line(line),
        problem(problem),
        detail(detail),
        partner(std::move(partner)) {}

  std::string file;  // the file's name alone; the whole path of one outside the data folder
  int line = 0;      // 1-based; 0 where the problem concerns the file as a whole
  DataProblem problem = DataProblem::CannotOpen;
  int detail = 0;
  // For a save of the dictionary and the records together: the other file, which was left as it
  // was too. For JournalUnfinished: the data file that could not be replaced. For BookExists and
  // HistoryBroken, as they say.
  std::string partner;

  bool operator==(const DataError&) const = default;
};

// A Japanese message for the learner, lines broken with CR.
std::string Describe(const DataError& error);

// Why the file called `name` in messages could not be read (core/files/FileIo.h).
[[nodiscard]] DataError CannotRead(std::string_view name, const FileBytes& file);

}  // namespace core
