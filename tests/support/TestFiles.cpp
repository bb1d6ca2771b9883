/*
 * Builds the texts of the data files from plain values, joining fields with commas and ending each
 * record in CR LF. Texts go in unescaped, so a word or meaning must not contain a quote.
 */
#include "tests/support/TestFiles.h"

std::string SettingsText(int maxWords, std::string_view password, int yellowFilter,
                         int blueFilter) {
  // Three records of six slots each, so the last is slot 17. SettingsText(500) starts with
  // 1,500,2,3 and two empty slots.
  return "1," + std::to_string(maxWords) + "," + std::to_string(yellowFilter) + "," +
         std::to_string(blueFilter) + ",,\r\n,,,,,\r\n,,,,," + std::string(password) + "\r\n";
}

std::string DictionaryText(const std::vector<TestEntry>& entries) {
  std::string text(kHeaderRecord);
  for (const TestEntry& entry : entries) {
    text += "\"" + entry.word + "\",\"" + entry.meaning + "\"\r\n";
  }
  return text;
}

std::string RecordsText(int total, const std::vector<TestEntry>& entries) {
  std::string text = "0," + std::to_string(total) + ",0,0,0\r\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Records are numbered from 1, in the order of the entries.
    text += std::to_string(i + 1);
    for (const int state : entries[i].states) text += "," + std::to_string(state);
    text += "\r\n";
  }
  return text;
}

std::vector<TestEntry> NumberedEntries(int count) {
  std::vector<TestEntry> entries;
  for (int i = 1; i <= count; ++i) {
    entries.push_back({"w" + std::to_string(i), "意味" + std::to_string(i), {i % 4, 0, 0, 0}});
  }
  return entries;
}
