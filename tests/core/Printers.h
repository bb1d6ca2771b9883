/*
 * Gives GoogleTest a text form for the core types that tests compare. The overloads write enum
 * values as their numbers, so a failure message shows a number to look up in the enum. They are
 * inline because several test files may include this header in one program.
 */
#pragma once

#include <ostream>

#include "core/folder/SaveOutcome.h"
#include "core/format/DataError.h"
#include "core/tables/Entries.h"
#include "core/wordlist/Import.h"
#include "core/wordlist/WordListFile.h"

// Beside the types they print, where GoogleTest looks for them.
namespace core {

// Readable values in failure messages, where GoogleTest would print raw bytes.

inline void PrintTo(const DataError& error, std::ostream* out) {
  *out << "{" << error.file << ", line " << error.line << ", problem "
       << static_cast<int>(error.problem) << ", \"" << error.detail << "\"}";
}

// Without an error nothing follows the comma, as in "{state 0, }".
inline void PrintTo(const SaveOutcome& outcome, std::ostream* out) {
  *out << "{state " << static_cast<int>(outcome.state) << ", ";
  // Picks the DataError overload, which therefore has to be declared above this function.
  if (outcome.error) PrintTo(*outcome.error, out);
  *out << "}";
}

inline void PrintTo(const EntryRefusal& refusal, std::ostream* out) {
  *out << "{reason " << static_cast<int>(refusal.reason) << ", \"" << refusal.character << "\"}";
}

inline void PrintTo(const ListRow& row, std::ostream* out) {
  *out << "{line " << row.line << ", \"" << row.word << "\", \"" << row.meaning << "\"}";
}

inline void PrintTo(const ListRefusal& refusal, std::ostream* out) {
  *out << "{line " << refusal.line << ", problem " << static_cast<int>(refusal.problem) << ", \""
       << refusal.character << "\", count " << refusal.count << "}";
}

inline void PrintTo(const ListConflict& conflict, std::ostream* out) {
  *out << "{line " << conflict.line << ", \"" << conflict.word << "\", \"" << conflict.meaning
       << "\", kept \"" << conflict.kept << "\" from line " << conflict.keptLine << "}";
}

}  // namespace core
