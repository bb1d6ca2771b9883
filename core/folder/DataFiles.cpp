#include "core/folder/DataFiles.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "core/files/FileIo.h"
#include "core/folder/AnswerLog.h"
#include "core/folder/Backup.h"
#include "core/folder/Commit.h"
#include "core/format/DataFormat.h"
#include "core/format/FileNames.h"
#include "core/history/HistoryFile.h"
#include "core/history/ReviewFile.h"

namespace core {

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

void Record(std::optional<ContentRecord>* read, std::string_view bytes) {
  if (read) *read = RecordOf(bytes);
}

// A commit still pending is completed before a save backs up or writes anything: a backup would
// keep the pair half replaced, and a file written alone would be older than the journal's, which
// the next start would then put over it.
std::optional<DataError> CompletePending(const ModVokaro2& m) {
  return RecoverCommit(m.AppDir, m.Now());
}

SaveOutcome Write(const ModVokaro2& m, std::string_view name, const std::string& bytes) {
  if (const auto error = WriteFileAtomically(PathOf(m, name), bytes)) {
    return SaveOutcome::Refusal({std::string(name), 0, DataProblem::CannotWrite, *error});
  }
  return {};
}

// Before the first save of a run, so that every run can be undone as a whole: a backup of the
// files as they are, leaving room for the files of `saveSizes` that the save then writes. A first
// run has no records to keep yet: its files are the delivered ones. A backup that fails or is
// skipped is left for the windows to report; the save goes ahead.
std::optional<DataError> BackUpOnce(const ModVokaro2& m, SaveState& s,
                                    const std::vector<std::uintmax_t>& saveSizes) {
  if (s.backedUp) return std::nullopt;
  s.backedUp = true;
  if (!Exists(PathOf(m, kRecordsFile))) return std::nullopt;
  return TakeBackup(m.AppDir, m.Now(), saveSizes);
}

// Writes the given dictionary and records as one commit.
SaveOutcome CommitPair(const ModVokaro2& m, SaveState& s, const Table<std::string, 2>& words,
                       int wordCount, const Table<std::int16_t, 5>& kiroku) {
  std::optional<std::string> dictionary = DictionaryBytes(words, wordCount);
  // Every way into the tables refuses texts the file cannot carry.
  if (!dictionary) {
    return SaveOutcome::Refusal({std::string(kDictionaryFile), 0, DataProblem::CannotWrite, EILSEQ,
                                 std::string(kRecordsFile)});
  }
  std::vector<FileUpdate> updates;
  updates.push_back({std::string(kDictionaryFile), std::move(*dictionary)});
  updates.push_back({std::string(kRecordsFile), RecordsBytes(kiroku, wordCount)});
  std::optional<DataError> backupFailure =
      BackUpOnce(m, s, {updates[0].bytes.size(), updates[1].bytes.size()});
  // A pending commit counts as done: the next save or start completes it before anything reads
  // the files, which the next answer log continues from.
  const FilesIdentity written{RecordOf(updates[1].bytes), RecordOf(updates[0].bytes)};
  SaveOutcome saved = CommitFiles(m.AppDir, std::move(updates), m.Now());
  saved.backupFailure = std::move(backupFailure);
  if (!saved.Refused()) s.files = written;
  return saved;
}

// Only a commit that is done puts English.dat level with the tables. While one is pending its
// dictionary may not be on disk yet, and should its journal then be set aside, the records alone
// would follow a dictionary that is not there: the next save writes the pair again instead.
void SetDictionaryBehind(ModVokaro2& m, const SaveOutcome& saved) {
  m.DictionaryBehind = saved.state != SaveOutcome::State::Done;
}

// Saves these records, with the dictionary when it is behind.
SaveOutcome SaveWithRecords(ModVokaro2& m, SaveState& s, const Table<std::int16_t, 5>& kiroku) {
  if (auto error = CompletePending(m)) return SaveOutcome::Refusal(std::move(*error));
  if (!m.DictionaryBehind) {
    const std::string records = RecordsBytes(kiroku, m.WordCount);
    std::optional<DataError> backupFailure = BackUpOnce(m, s, {records.size()});
    SaveOutcome saved = Write(m, kRecordsFile, records);
    saved.backupFailure = std::move(backupFailure);
    if (!saved.Refused()) s.files.records = RecordOf(records);
    return saved;
  }
  SaveOutcome saved = CommitPair(m, s, m.Words, m.WordCount, kiroku);
  if (!saved.Refused()) SetDictionaryBehind(m, saved);
  return saved;
}

// The history follows every save of the records that was not refused, and never goes before it:
// what it tells of is then on disk, and a history that cannot be written holds up nothing.
SaveOutcome WithHistory(const ModVokaro2& m, SaveState& s, SaveOutcome saved, HistoryMark mark) {
  if (saved.Refused()) return saved;
  saved.logFailure = s.log ? s.log->Begin(s.files) : RenewAnswerLog(m.AppDir, s.files);
  saved.historyFailure = UpdateHistory(m, s.studied, mark);
  // Told as the history is; a failure of both has one cause, and tells it once.
  std::optional<DataError> reviews = AppendReviews(m.AppDir, s.reviewed, m.Now());
  if (!saved.historyFailure) saved.historyFailure = std::move(reviews);
  return saved;
}

}  // namespace

std::optional<DataError> ReadSettings(ModVokaro2& m) {
  std::string bytes;
  if (auto error = Read(m, kSettingsFile, bytes)) return error;
  return ParseSettings(bytes, kSettingsFile, m.Kidou);
}

std::optional<DataError> LoadWords(ModVokaro2& m, std::string_view name,
                                   std::optional<ContentRecord>* read) {
  std::string bytes;
  if (auto error = Read(m, name, bytes)) return error;
  Record(read, bytes);
  int rows = 0;
  if (auto error = ParseDictionary(bytes, name, m.Words, rows)) return error;
  m.WordCount = static_cast<std::int16_t>(rows - 1);
  m.DictionaryBehind = name != kDictionaryFile;
  return std::nullopt;
}

std::optional<DataError> ReadRecords(ModVokaro2& m, std::optional<ContentRecord>* read) {
  FileBytes file = ReadWholeFile(PathOf(m, kRecordsFile));
  if (!file.bytes) {
    if (file.failure == ReadFailure::System && file.error == ENOENT) return std::nullopt;
    return CannotRead(kRecordsFile, file);
  }
  Record(read, *file.bytes);
  int rowsRead = 0;
  return ParseRecords(*file.bytes, kRecordsFile, m.WordCount + 1, m.Kiroku, rowsRead);
}

SaveOutcome SaveRecords(ModVokaro2& m, SaveState& s) {
  return WithHistory(m, s, SaveWithRecords(m, s, m.Kiroku), HistoryMark::None);
}

SaveOutcome SaveDictionaryAndRecords(ModVokaro2& m, SaveState& s) {
  if (auto error = CompletePending(m)) return SaveOutcome::Refusal(std::move(*error));
  SaveOutcome saved = CommitPair(m, s, m.Words, m.WordCount, m.Kiroku);
  if (!saved.Refused()) SetDictionaryBehind(m, saved);
  return WithHistory(m, s, std::move(saved), HistoryMark::None);
}

SaveOutcome ResetRecords(ModVokaro2& m, SaveState& s) {
  if (auto error = CompletePending(m)) return SaveOutcome::Refusal(std::move(*error));
  // The zeroed records are written before the tables change, so that a reset that cannot be saved
  // changes nothing at all. Every reset keeps what it replaces, even after the run's backup.
  s.backedUp = false;
  const Table<std::int16_t, 5> zeros(m.WordCount + 1);
  SaveOutcome saved = SaveWithRecords(m, s, zeros);
  if (saved.Refused()) return saved;
  for (int i = 0; i <= m.WordCount; ++i) {
    for (int c = 1; c <= 4; ++c) m.Kiroku(c, i) = 0;
  }
  return WithHistory(m, s, std::move(saved), HistoryMark::Reset);
}

SaveOutcome ReinitialiseDictionary(ModVokaro2& m, SaveState& s) {
  std::string bytes;
  if (auto error = Read(m, kFactoryFile, bytes)) return SaveOutcome::Refusal(std::move(*error));
  Table<std::string, 2> factory(m.Words.Rows());
  int rows = 0;
  if (auto error = ParseDictionary(bytes, kFactoryFile, factory, rows)) {
    return SaveOutcome::Refusal(std::move(*error));
  }
  const int wordCount = rows - 1;
  if (auto error = CompletePending(m)) return SaveOutcome::Refusal(std::move(*error));
  s.backedUp = false;
  SaveOutcome saved = CommitPair(m, s, factory, wordCount, Table<std::int16_t, 5>(rows));
  if (saved.Refused()) return saved;
  m.Words = std::move(factory);
  m.WordCount = static_cast<std::int16_t>(wordCount);
  for (int i = 0; i <= m.WordCount; ++i) {
    for (int c = 1; c <= 4; ++c) m.Kiroku(c, i) = 0;
  }
  SetDictionaryBehind(m, saved);
  return WithHistory(m, s, std::move(saved), HistoryMark::Reinitialised);
}

std::optional<DataError> SaveStartup(const ModVokaro2& m) {
  if (auto error = CompletePending(m)) return error;
  return Write(m, kSettingsFile, SettingsBytes(m.Kidou)).error;
}

}  // namespace core
