#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/format/DataError.h"
#include "core/format/KidouSlot.h"
#include "core/format/Table.h"

namespace core {

// The contents of the data files, to and from bytes, with no file access. Errors name the file
// given as `file`.

inline constexpr int kSettingsRecords = 3;
inline constexpr int kSettingsPerRecord = 6;

// Kidou.dat: three records of six values. Refused, changing no slot, unless slot 1 is a whole
// number of 0 or more and slots 2 and 3 are numbers, as startup and the question picker need.
[[nodiscard]] std::optional<DataError> ParseSettings(std::string_view bytes, std::string_view file,
                                                     std::array<KidouSlot, kKidouSlots>& slots);
std::string SettingsBytes(const std::array<KidouSlot, kKidouSlots>& slots);

// English.dat and English.bac: one record of two texts per row, the header record first. Reads
// every record into rows 0 and up of `words` and says how many it read; the rows beyond keep what
// they held. A file with more records than `words` has rows is refused at the first record that
// does not fit. A refused file changes no row.
[[nodiscard]] std::optional<DataError> ParseDictionary(std::string_view bytes,
                                                       std::string_view file,
                                                       Table<std::string, 2>& words, int& rowsRead);
// A dictionary row outside the tables: the English word, then its meaning.
using WordRow = std::array<std::string, 2>;
// Rows 0 to wordCount; every text must be storable (see ToStorable).
std::optional<std::string> DictionaryBytes(const Table<std::string, 2>& words, int wordCount);

// Kiroku.dat: one record of five numbers per row. Reads at most `rows` records into rows 0 and
// up of `kiroku` and says how many it read; further records are ignored. A state outside 0 to 3
// in rows 1 and up is an error; the rows read before it are then already in `kiroku`.
[[nodiscard]] std::optional<DataError> ParseRecords(std::string_view bytes, std::string_view file,
                                                    int rows, Table<std::int16_t, 5>& kiroku,
                                                    int& rowsRead);
// Rows 0 to wordCount, each led by its row number.
std::string RecordsBytes(const Table<std::int16_t, 5>& kiroku, int wordCount);

}  // namespace core
