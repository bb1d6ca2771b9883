#include "core/DataFiles.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Backup.h"
#include "core/Commit.h"
#include "core/DataFormat.h"
#include "core/FileIo.h"

namespace {

std::string PathOf(const ModVokaro2& m, std::string_view name) {
  return m.AppDir + std::string(name);
}

std::optional<DataError> Read(const ModVokaro2& m, std::string_view name, std::string& bytes) {
  FileBytes file = ReadWholeFile(PathOf(m, name));
  if (!file.bytes) return CannotRead(name, file);
  bytes = std::move(*file.bytes);
  return std::nullopt;
}

std::optional<DataError> Write(const ModVokaro2& m, std::string_view name,
                               const std::string& bytes) {
  if (const auto error = WriteFileAtomically(PathOf(m, name), bytes)) {
    return DataError{std::string(name), 0, DataProblem::CannotWrite, *error};
  }
  return std::nullopt;
}

// Before the first save of a run, so that every run can be undone as a whole: a backup of the
// files as they are, leaving room for the files of `saveSizes` that the save then writes. A first
// run has no records to keep yet: its files are the delivered ones. A backup that fails or is
// skipped is left for the windows to report; the save goes ahead.
void BackUpOnce(ModVokaro2& m, const std::vector<std::uintmax_t>& saveSizes) {
  if (m.BackedUp) return;
  m.BackedUp = true;
  if (!Exists(PathOf(m, kRecordsFile))) return;
  m.BackupFailure = TakeBackup(m.AppDir, m.Now(), saveSizes);
}

// Writes the given dictionary and records as one commit.
std::optional<DataError> CommitPair(ModVokaro2& m, const Table<std::string, 2>& words,
                                    int wordCount, const Table<std::int16_t, 5>& kiroku) {
  std::optional<std::string> dictionary = DictionaryBytes(words, wordCount);
  // Every way into the tables refuses texts the file cannot carry.
  if (!dictionary) {
    return DataError{std::string(kDictionaryFile), 0, DataProblem::CannotWrite, EILSEQ,
                     std::string(kRecordsFile)};
  }
  std::vector<FileUpdate> updates;
  updates.push_back({std::string(kDictionaryFile), std::move(*dictionary)});
  updates.push_back({std::string(kRecordsFile), RecordsBytes(kiroku, wordCount)});
  BackUpOnce(m, {updates[0].bytes.size(), updates[1].bytes.size()});
  return CommitFiles(m.AppDir, std::move(updates));
}

// Saves these records, with the dictionary when it is behind.
std::optional<DataError> SaveWithRecords(ModVokaro2& m, const Table<std::int16_t, 5>& kiroku) {
  if (!m.DictionaryBehind) {
    const std::string records = RecordsBytes(kiroku, m.WordCount);
    BackUpOnce(m, {records.size()});
    return Write(m, kRecordsFile, records);
  }
  if (auto error = CommitPair(m, m.Words, m.WordCount, kiroku)) return error;
  m.DictionaryBehind = false;
  return std::nullopt;
}

}  // namespace

DataError CannotRead(std::string_view name, const FileBytes& file) {
  switch (file.failure) {
    case ReadFailure::NotRegularFile:
      return {std::string(name), 0, DataProblem::NotRegularFile};
    case ReadFailure::TooLarge:
      return {std::string(name), 0, DataProblem::TooLarge};
    case ReadFailure::System:
      break;
  }
  return {std::string(name), 0, DataProblem::CannotOpen, file.error};
}

std::optional<DataError> ReadSettings(ModVokaro2& m) {
  std::string bytes;
  if (auto error = Read(m, kSettingsFile, bytes)) return error;
  return ParseSettings(bytes, kSettingsFile, m.Kidou);
}

std::optional<DataError> LoadWords(ModVokaro2& m, std::string_view name) {
  std::string bytes;
  if (auto error = Read(m, name, bytes)) return error;
  int rows = 0;
  if (auto error = ParseDictionary(bytes, name, m.Words, rows)) return error;
  m.WordCount = static_cast<std::int16_t>(rows - 1);
  m.DictionaryBehind = name != kDictionaryFile;
  return std::nullopt;
}

std::optional<DataError> ReadRecords(ModVokaro2& m) {
  FileBytes file = ReadWholeFile(PathOf(m, kRecordsFile));
  if (!file.bytes) {
    if (file.failure == ReadFailure::System && file.error == ENOENT) return std::nullopt;
    return CannotRead(kRecordsFile, file);
  }
  int rowsRead = 0;
  return ParseRecords(*file.bytes, kRecordsFile, m.WordCount + 1, m.Kiroku, rowsRead);
}

std::optional<DataError> SaveRecords(ModVokaro2& m) { return SaveWithRecords(m, m.Kiroku); }

std::optional<DataError> SaveDictionaryAndRecords(ModVokaro2& m) {
  if (auto error = CommitPair(m, m.Words, m.WordCount, m.Kiroku)) return error;
  m.DictionaryBehind = false;
  return std::nullopt;
}

std::optional<DataError> ResetRecords(ModVokaro2& m) {
  // The zeroed records are written before the tables change, so that a reset that cannot be saved
  // changes nothing at all. Every reset keeps what it replaces, even after the run's backup.
  m.BackedUp = false;
  const Table<std::int16_t, 5> zeros(m.WordCount + 1);
  if (auto error = SaveWithRecords(m, zeros)) return error;
  for (int i = 0; i <= m.WordCount; ++i) {
    for (int c = 1; c <= 4; ++c) m.Kiroku(c, i) = 0;
  }
  return std::nullopt;
}

std::optional<DataError> ReinitialiseDictionary(ModVokaro2& m) {
  std::string bytes;
  if (auto error = Read(m, kFactoryFile, bytes)) return error;
  Table<std::string, 2> factory(m.Words.Rows());
  int rows = 0;
  if (auto error = ParseDictionary(bytes, kFactoryFile, factory, rows)) return error;
  const int wordCount = rows - 1;
  m.BackedUp = false;
  if (auto error = CommitPair(m, factory, wordCount, Table<std::int16_t, 5>(rows))) return error;
  m.Words = std::move(factory);
  m.WordCount = static_cast<std::int16_t>(wordCount);
  for (int i = 0; i <= m.WordCount; ++i) {
    for (int c = 1; c <= 4; ++c) m.Kiroku(c, i) = 0;
  }
  m.DictionaryBehind = false;
  return std::nullopt;
}

std::optional<DataError> SaveStartup(const ModVokaro2& m) {
  return Write(m, kSettingsFile, SettingsBytes(m.Kidou));
}
