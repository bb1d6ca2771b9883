// Feeds arbitrary bytes to every reader of the data files, of the commit journal, of the answer
// log, of the review history and of word lists. Besides not crashing, whatever a reader accepts
// must survive being written back in our own form: read again it gives the same values, and writing
// it once more gives the same bytes.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/files/FileIo.h"
#include "core/folder/Backup.h"
#include "core/format/AnswerLogFormat.h"
#include "core/format/DataFormat.h"
#include "core/format/Journal.h"
#include "core/format/RecordReader.h"
#include "core/history/Reviews.h"
#include "core/tables/Entries.h"
#include "core/tables/ModVokaro2.h"
#include "core/text/Cp932.h"
#include "core/wordlist/WordListFile.h"

using namespace core;

namespace {

// Enough rows for short inputs to reach the capacity refusal as well.
constexpr int kRows = 64;

void Require(bool holds) {
  if (!holds) std::abort();
}

void Cp932RoundTrip(std::string_view bytes) {
  const Cp932Result decoded = DecodeCp932(bytes);
  if (!decoded.text) {
    Require(decoded.failure.offset < bytes.size());
    return;
  }
  // Every character that can be read can be written, as the code that reads back the same.
  const Cp932Result encoded = EncodeCp932(*decoded.text);
  Require(encoded.text.has_value());
  Require(DecodeCp932(*encoded.text).text == decoded.text);
}

void Records(std::string_view bytes) {
  RecordReader reader(bytes);
  int lastLine = 0;
  while (reader.Next()) {
    Require(reader.Line() > lastLine && !reader.Fields().empty());
    lastLine = reader.Line();
  }
}

void Settings(std::string_view bytes) {
  std::array<KidouSlot, kKidouSlots> slots;
  if (ParseSettings(bytes, "Kidou.dat", slots)) return;
  const std::string written = SettingsBytes(slots);
  std::array<KidouSlot, kKidouSlots> again;
  Require(!ParseSettings(written, "Kidou.dat", again));
  Require(again == slots);
  Require(SettingsBytes(again) == written);
}

void Dictionary(std::string_view bytes) {
  ModVokaro2 m;
  m.CreateTables(kRows - 1);
  int rowsRead = 0;
  if (ParseDictionary(bytes, "English.dat", m.Words, rowsRead)) {
    // A refused file changes no row.
    for (int i = 0; i < kRows; ++i) Require(m.Words(0, i).empty() && m.Words(1, i).empty());
    return;
  }
  Require(rowsRead >= 1 && rowsRead <= kRows);
  m.WordCount = static_cast<std::int16_t>(rowsRead - 1);
  const std::optional<std::string> written = DictionaryBytes(m.Words, m.WordCount);
  Require(written.has_value());
  Table<std::string, 2> again(kRows);
  int rowsAgain = 0;
  Require(!ParseDictionary(*written, "English.dat", again, rowsAgain));
  Require(rowsAgain == rowsRead);
  for (int i = 0; i < rowsRead; ++i) {
    Require(again(0, i) == m.Words(0, i) && again(1, i) == m.Words(1, i));
  }
  // Written out as a list, each entry reads back as itself or is refused on its own: none is cut
  // into rows of its own, or taken for the header.
  for (const ListFormat format : {ListFormat::Tsv, ListFormat::CsvUtf8, ListFormat::CsvCp932}) {
    const ListContent list = ParseListFile(ListFileBytes(m, format));
    Require(list.rows.size() + list.refusals.size() == static_cast<std::size_t>(m.WordCount));
    int entry = 1;
    for (const ListRow& row : list.rows) {
      while (entry <= m.WordCount &&
             (row.word != m.Words(0, entry) || row.meaning != m.Words(1, entry))) {
        ++entry;
      }
      Require(entry++ <= m.WordCount);
    }
  }
}

void LearningRecords(std::string_view bytes) {
  Table<std::int16_t, 5> kiroku(kRows);
  int rowsRead = 0;
  if (ParseRecords(bytes, "Kiroku.dat", kRows, kiroku, rowsRead) || rowsRead == 0) return;
  const std::string written = RecordsBytes(kiroku, rowsRead - 1);
  Table<std::int16_t, 5> again(kRows);
  int rowsAgain = 0;
  Require(!ParseRecords(written, "Kiroku.dat", kRows, again, rowsAgain));
  Require(rowsAgain == rowsRead);
  for (int i = 0; i < rowsRead; ++i) {
    Require(again(0, i) == i);
    for (int c = 1; c <= 4; ++c) Require(again(c, i) == kiroku(c, i));
  }
  Require(RecordsBytes(again, rowsRead - 1) == written);
}

// A word list from elsewhere: whatever rows it gives can go into the tables as they are, in the
// order of their lines.
void WordList(std::string_view bytes) {
  const ListContent list = ParseListFile(bytes);
  int lastLine = 0;
  for (const ListRow& row : list.rows) {
    Require(row.line > lastLine && !row.word.empty() && !row.meaning.empty());
    lastLine = row.line;
    for (const std::string& text : {row.word, row.meaning}) Require(ToStorable(text).text == text);
  }
  for (const ListRefusal& refusal : list.refusals) Require(refusal.line >= 1);
}

// A folder name in backup/: one taken for a backup's names a real day, the one it spells.
void BackupName(std::string_view bytes) {
  const std::optional<std::chrono::sys_days> day = BackupDay(bytes);
  if (!day) return;
  const std::chrono::year_month_day date(*day);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d%02u%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  Require(date.ok() && bytes.substr(0, 8) == digits);
  Require(!BackupTimeText(std::string(bytes)).empty());
}

// The journal a start may find: what it takes for a commit names each of the data files once at
// most and temporary files that lead nowhere else, and is what a commit writing it would write.
void CommitJournal(std::string_view bytes) {
  const std::optional<Journal> journal = ParseJournal(bytes);
  if (!journal) return;
  Require(!journal->entries.empty() && journal->entries.size() <= 3);
  for (std::size_t i = 0; i < journal->entries.size(); ++i) {
    const JournalEntry& entry = journal->entries[i];
    Require(entry.name == "Kidou.dat" || entry.name == "English.dat" || entry.name == "Kiroku.dat");
    for (std::size_t j = 0; j < i; ++j) Require(journal->entries[j].name != entry.name);
    Require(IsTempFileName(entry.tempName));
    for (const char c : entry.tempName) Require(c != '/' && c != '\\' && c != '\0');
  }
  if (journal->recordsContents) Require(JournalBytes(journal->entries) == bytes);
}

// The answer log a start may find: what it reads is what writing it would write, every line but a
// torn last one whole.
void AnswerLog(std::string_view bytes) {
  const std::variant<AnswerLogContent, int> parsed = ParseAnswerLog(bytes);
  if (const int* line = std::get_if<int>(&parsed)) {
    Require(*line >= 1);
    return;
  }
  const AnswerLogContent& log = std::get<AnswerLogContent>(parsed);
  std::string written = AnswerLogHeader(log.base);
  for (const LoggedChange& change : log.changes) written += AnswerLogLine(change);
  if (!log.tornTail) Require(written == bytes);
  Require(bytes.starts_with(written));
  const auto again = std::get<AnswerLogContent>(ParseAnswerLog(written));
  Require(again.base == log.base && again.changes == log.changes && !again.tornTail);
}

// The review history: what it reads is what writing it would write, but a torn last line.
void ReviewHistory(std::string_view bytes) {
  const std::variant<std::vector<Review>, int> parsed = ParseReviews(bytes);
  if (const int* line = std::get_if<int>(&parsed)) {
    Require(*line >= 1);
    return;
  }
  if (bytes.empty()) return;
  const auto& reviews = std::get<std::vector<Review>>(parsed);
  std::string written = ReviewsHeader();
  for (const Review& review : reviews) written += ReviewLine(review);
  Require(bytes.starts_with(written));
  if (bytes.ends_with('\n')) Require(written == bytes);
  Require(std::get<std::vector<Review>>(ParseReviews(written)) == reviews);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Cp932RoundTrip(bytes);
  Records(bytes);
  Settings(bytes);
  Dictionary(bytes);
  LearningRecords(bytes);
  CommitJournal(bytes);
  WordList(bytes);
  BackupName(bytes);
  AnswerLog(bytes);
  ReviewHistory(bytes);
  return 0;
}
