#include "core/DataFiles.h"

#include <cerrno>
#include <string>

#include "core/DataFormat.h"
#include "core/FileIo.h"

namespace {

std::string PathOf(const ModVokaro2& m, std::string_view name) {
  return m.AppDir + std::string(name);
}

DataError CannotOpen(std::string_view name, int error) {
  return {std::string(name), 0, DataProblem::CannotOpen, std::to_string(error)};
}

std::optional<DataError> Read(const ModVokaro2& m, std::string_view name, std::string& bytes) {
  FileBytes file = ReadWholeFile(PathOf(m, name));
  if (!file.bytes) return CannotOpen(name, file.error);
  bytes = std::move(*file.bytes);
  return std::nullopt;
}

std::optional<DataError> Write(const ModVokaro2& m, std::string_view name,
                               const std::string& bytes) {
  if (const auto error = WriteFileAtomically(PathOf(m, name), bytes)) {
    return DataError{std::string(name), 0, DataProblem::CannotWrite, std::to_string(*error)};
  }
  return std::nullopt;
}

}  // namespace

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
  return std::nullopt;
}

std::optional<DataError> ReadRecords(ModVokaro2& m) {
  FileBytes file = ReadWholeFile(PathOf(m, kRecordsFile));
  if (!file.bytes) {
    if (file.error == ENOENT) return std::nullopt;
    return CannotOpen(kRecordsFile, file.error);
  }
  int rowsRead = 0;
  return ParseRecords(*file.bytes, kRecordsFile, m.WordCount + 1, m.Kiroku, rowsRead);
}

std::optional<DataError> SaveDictionary(const ModVokaro2& m) {
  const std::optional<std::string> bytes = DictionaryBytes(m);
  // Every way into the tables refuses texts the file cannot carry.
  if (!bytes) {
    return DataError{std::string(kDictionaryFile), 0, DataProblem::CannotWrite,
                     std::to_string(EILSEQ)};
  }
  return Write(m, kDictionaryFile, *bytes);
}

std::optional<DataError> SaveRecords(const ModVokaro2& m) {
  return Write(m, kRecordsFile, RecordsBytes(m.Kiroku, m.WordCount));
}

std::optional<DataError> ResetRecords(ModVokaro2& m) {
  // The zeroed records are written before the tables change, so that a reset that cannot be saved
  // changes nothing at all.
  const Table<std::int16_t, 5> zeros(m.WordCount + 1);
  if (auto error = Write(m, kRecordsFile, RecordsBytes(zeros, m.WordCount))) return error;
  for (int i = 0; i <= m.WordCount; ++i) {
    for (int c = 1; c <= 4; ++c) m.Kiroku(c, i) = 0;
  }
  return std::nullopt;
}

std::optional<DataError> SaveStartup(const ModVokaro2& m) {
  return Write(m, kSettingsFile, SettingsBytes(m.Kidou));
}
