#include "core/folder/Startup.h"

#include <algorithm>

#include "core/files/FileIo.h"
#include "core/folder/Backup.h"
#include "core/folder/Commit.h"
#include "core/folder/DataFiles.h"
#include "core/format/FileNames.h"

namespace core {

namespace {

Start Failure(Start start, DataError error) {
  start.outcome = StartOutcome::Fail;
  start.error = std::move(error);
  return start;
}

// Reads the settings and creates the tables at their capacity.
std::optional<DataError> ReadSettingsAndCreateTables(ModVokaro2& m) {
  // Reading the settings has made sure that slot 1 is a whole number of 0 or more.
  if (auto error = ReadSettings(m)) return error;
  const double maxWords = *SlotNumber(m.Kidou[kMaxWordsSlot]);
  // A 16-bit WordCount can count no more entries than this, whatever the settings say.
  m.CreateTables(static_cast<std::int16_t>(std::min<double>(maxWords, kMax16)));
  return std::nullopt;
}

// What the answer log a crash left brings back is saved at once, so that the files hold it and the
// log can begin anew; a first run is marked with it, or the next start would read no records.
void BringBackAnswers(ModVokaro2& m, Start& start) {
  start.replay = ReplayAnswerLog(m, start.saves.files);
  StudiedByDay studied = std::move(start.replay.studied);
  std::vector<Review> reviewed = std::move(start.replay.reviewed);
  if (start.replay.changes > 0) {
    start.saves.studied = std::move(studied);
    start.saves.reviewed = std::move(reviewed);
    SaveOutcome saved = SaveDictionaryAndRecords(m, start.saves);
    if (!saved.Refused() && start.markUnsaved) {
      if (auto error = SaveStartup(m)) {
        saved.error = std::move(error);
      } else {
        start.markUnsaved = false;
      }
    }
    start.replaySaved = std::move(saved);
  }
}

// The steps of a start after the folder is locked, on a folder that may just have been restored.
Start ReadDataFiles(ModVokaro2& m, Start start, FirstRunMark mark) {
  if (auto error = RecoverCommit(m.AppDir, m.Now())) return Failure(std::move(start), *error);
  RemoveLeftovers(m.AppDir);

  if (auto error = ReadSettingsAndCreateTables(m)) return Failure(std::move(start), *error);
  FilesIdentity& files = start.saves.files;
  if (auto error = LoadWords(m, kDictionaryFile, &files.dictionary)) {
    return Failure(std::move(start), *error);
  }

  const std::optional<double> recordsFlag = SlotNumber(m.Kidou[kRecordsFlagSlot]);
  if (recordsFlag == 0) {
    m.Kidou[kRecordsFlagSlot] = 1.0;
    if (mark == FirstRunMark::WithFirstWrite) {
      start.markUnsaved = true;
    } else if (auto error = SaveStartup(m)) {
      return Failure(std::move(start), *error);
    }
  } else if (recordsFlag == 1) {
    if (auto error = ReadRecords(m, &files.records)) return Failure(std::move(start), *error);
  } else {
    start.outcome = StartOutcome::EndSilently;
    return start;
  }
  start.outcome = StartOutcome::Run;
  BringBackAnswers(m, start);
  return start;
}

// Whether a backup's files load as a later run reads them, writing nothing. A restore puts all
// three in place, so a backup without its records is none, though a start without them is a
// first run.
bool Loads(const std::string& folder) {
  if (!Exists(folder + std::string(kRecordsFile))) return false;
  ModVokaro2 m;
  m.AppDir = folder;
  if (ReadSettingsAndCreateTables(m) || LoadWords(m, kDictionaryFile)) return false;
  return SlotNumber(m.Kidou[kRecordsFlagSlot]) == 1 && !ReadRecords(m);
}

}  // namespace

std::string MakeAppDir(std::string programDir) {
  if (programDir.empty() || programDir.back() != '/') programDir += '/';
  return programDir;
}

Start StartUp(ModVokaro2& m, const std::string& programDir, FirstRunMark mark) {
  m.AppDir = MakeAppDir(programDir);
  Start start;
  if (!start.lock.Take(m.AppDir)) {
    return Failure(std::move(start),
                   {m.AppDir.substr(0, m.AppDir.size() - 1), 0, DataProblem::AlreadyRunning});
  }
  return ReadDataFiles(m, std::move(start), mark);
}

std::optional<std::string> OfferableBackup(const Start& failed, const ModVokaro2& m) {
  if (failed.outcome != StartOutcome::Fail || !failed.error) return std::nullopt;
  const DataError& error = *failed.error;
  const bool dataFile =
      error.file == kSettingsFile || error.file == kDictionaryFile || error.file == kRecordsFile;
  const bool reading = error.problem != DataProblem::AlreadyRunning &&
                       error.problem != DataProblem::CannotWrite &&
                       error.problem != DataProblem::CommitUnfinished;
  if (!dataFile || !reading) return std::nullopt;
  for (const std::string& name : BackupNames(m.AppDir)) {
    if (Loads(m.AppDir + std::string(kBackupFolder) + "/" + name + "/")) return name;
  }
  return std::nullopt;
}

std::string RestoreQuestion(const DataError& error, const std::string& backup) {
  return Describe(error) + "\r\r" + BackupTimeText(backup) +
         " のバックアップがあります。\rこのバックアップに戻して起動しますか？\r"
         "（いまのファイルは backup フォルダーに残します）";
}

Start RestoreAndStartUp(ModVokaro2& m, Start failed, const std::string& backup, TimePoint now) {
  if (auto error = RestoreBackup(m.AppDir, backup, now)) {
    return Failure(std::move(failed), *error);
  }
  failed.error.reset();
  return ReadDataFiles(m, std::move(failed), FirstRunMark::AtStart);
}

Start OfferRestore(ModVokaro2& m, Start start, const Question& ask) {
  const std::optional<std::string> backup = OfferableBackup(start, m);
  if (!backup) return start;
  if (!ask(RestoreQuestion(*start.error, *backup))) {
    Start declined;
    declined.outcome = StartOutcome::EndSilently;
    declined.lock = std::move(start.lock);
    return declined;
  }
  return RestoreAndStartUp(m, std::move(start), *backup, m.Now());
}

}  // namespace core
