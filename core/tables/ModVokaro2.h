#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "core/format/KidouSlot.h"
#include "core/format/RecordFields.h"
#include "core/format/Table.h"

namespace core {

// The state shared by every window for the whole run. `Main` owns the one instance; the windows
// and the procedures of core/ and drill/ work on it in place. What only the drill needs is its own
// (drill/DrillState.h).
struct ModVokaro2 {
  // Words(0, i) the English word, Words(1, i) its meaning. Row 0 holds the dictionary file's
  // header record.
  Table<std::string, 2> Words;
  // Kiroku(0, i) the entry number, Kiroku(m, i) the state in mode m. Kiroku(1, 0) is the total
  // question count.
  Table<std::int16_t, 5> Kiroku;
  std::int16_t WordCount = 0;
  // The capacity from Kidou(1), held to what a 16-bit WordCount can count.
  std::int16_t MaxWords = 0;
  // Whether the dictionary in the tables has changes that English.dat lacks; until a save of both
  // files succeeds, Kiroku.dat is never written alone.
  bool DictionaryBehind = false;
  std::array<KidouSlot, kKidouSlots> Kidou;
  // The data folder, ending in "/"; every data file lies in it.
  std::string AppDir;

  // The clock that names each backup and tells the day of the history; tests set one of their own.
  std::function<std::chrono::system_clock::time_point()> Now = std::chrono::system_clock::now;

  // Creates both tables with rows 0 to maxWords, every text empty and every number 0.
  void CreateTables(std::int16_t maxWords);
};

}  // namespace core
