#pragma once

#include <ostream>

#include "core/DataError.h"
#include "core/Entries.h"

// Readable values in failure messages, where GoogleTest would print raw bytes.

inline void PrintTo(const DataError& error, std::ostream* out) {
  *out << "{" << error.file << ", line " << error.line << ", problem "
       << static_cast<int>(error.problem) << ", \"" << error.detail << "\"}";
}

inline void PrintTo(const EntryRefusal& refusal, std::ostream* out) {
  *out << "{reason " << static_cast<int>(refusal.reason) << ", \"" << refusal.character << "\"}";
}
