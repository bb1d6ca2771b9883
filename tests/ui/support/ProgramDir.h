#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <QString>
#include <QTemporaryDir>

#include "core/ModVokaro2.h"

// A program directory of its own for one test, holding data files in the format the program
// writes: code page 932, quoted texts, CR LF after every record.
class ProgramDir {
 public:
  ProgramDir();

  // Writes `utf8` to the file, encoded in code page 932.
  void Write(std::string_view name, std::string_view utf8) const;
  // The file's text decoded from code page 932, or "<missing>".
  std::string Read(std::string_view name) const;
  // Clears the file's write permission, so that saving over it fails.
  void MakeReadOnly(std::string_view name) const;
  void MakeWritable(std::string_view name) const;

  // Runs the program's startup on the directory; the test fails unless it succeeds.
  void StartUp(ModVokaro2& m) const;

  // The file's path in the file system's encoding.
  std::string Path(std::string_view name) const;

 private:
  QTemporaryDir dir_;
};

struct TestEntry {
  std::string word;
  std::string meaning;
  std::array<int, 4> states{};
};

// The header record every test dictionary starts with.
inline constexpr std::string_view kHeaderRecord = "\"英単語\",\"和訳\"\r\n";

// Kidou.dat with the records file present (slot 0 = 1), the given capacity and filters 2 and 3;
// slot 17 holds `password`.
std::string SettingsText(int maxWords, std::string_view password = "\"abc\"");
// English.dat or English.bac: the header record, then one record per entry.
std::string DictionaryText(const std::vector<TestEntry>& entries);
// Kiroku.dat: the total question count, then each entry's states.
std::string RecordsText(int total, const std::vector<TestEntry>& entries);
// Entries "w1" to "wN" with meanings "意味1" to "意味N", entry i in state i % 4 in mode 1.
std::vector<TestEntry> NumberedEntries(int count);
