#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/tables/ModVokaro2.h"

namespace core {

// English.dat is read back no larger than kMaxFileBytes (core/files/FileIo.h), so no change may
// make the tables' dictionary larger than that once written: the next start would refuse it.

// The bytes that a text as ToStorable gives it back takes in code page 932: one for an ASCII
// character or a half-width katakana, two for any other.
std::size_t Cp932Size(std::string_view stored);

// The bytes of the record of these texts in English.dat: both in quotes, a comma between them,
// CR LF after them.
std::size_t RecordSize(std::string_view word, std::string_view meaning);

// At least RecordSize, from the texts' UTF-8 bytes alone, which are never fewer than their code
// page 932 ones: for a check that needs the characters counted only near the ceiling.
std::size_t RecordSizeBound(std::string_view word, std::string_view meaning);

// English.dat as written from rows 0 to WordCount, in bytes.
std::size_t DictionaryFileSize(const ModVokaro2& m);

// Whether English.dat may grow by `growth` bytes and still be read back. A change that does not
// make it grow always may, so that a dictionary beyond the ceiling can be made smaller again.
bool DictionaryFileTakes(const ModVokaro2& m, std::int64_t growth);

}  // namespace core
