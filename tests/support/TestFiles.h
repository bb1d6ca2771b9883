#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Data files written out by hand as the program writes them: quoted texts, CR LF after every
// record. They are UTF-8 here; ProgramDir::WriteSjis stores them in code page 932. Kept apart
// from the program's own writers, so that a fault of those shows against these.

struct TestEntry {
  std::string word;
  std::string meaning;
  std::array<int, 4> states{};
};

// The header record every test dictionary starts with.
inline constexpr std::string_view kHeaderRecord = "\"英単語\",\"和訳\"\r\n";

// Kidou.dat with the records file present (slot 0 = 1), the given capacity and question filters;
// slot 17 holds `password`.
std::string SettingsText(int maxWords, std::string_view password = "\"abc\"", int yellowFilter = 2,
                         int blueFilter = 3);
// English.dat or English.bac: the header record, then one record per entry.
std::string DictionaryText(const std::vector<TestEntry>& entries);
// Kiroku.dat: the total question count, then each entry's states.
std::string RecordsText(int total, const std::vector<TestEntry>& entries);
// Entries "w1" to "wN" with meanings "意味1" to "意味N", entry i in state i % 4 in mode 1.
std::vector<TestEntry> NumberedEntries(int count);
