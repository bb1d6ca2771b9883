#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/files/FolderLock.h"
#include "core/folder/AnswerLog.h"
#include "core/folder/Backup.h"
#include "core/folder/SaveOutcome.h"
#include "core/folder/SaveState.h"
#include "core/format/DataError.h"
#include "core/tables/ModVokaro2.h"

namespace core {

enum class StartOutcome {
  Run,          // the tables are loaded: show the main window
  EndSilently,  // RecordsFlag is neither 0 nor 1: end without a window and without a message
  Fail,         // a data file failed: show the error, then end without a window
};

struct [[nodiscard]] Start {
  StartOutcome outcome = StartOutcome::Run;
  std::optional<DataError> error;
  // Held for the whole run, so that no second copy of the program starts on the same data.
  FolderLock lock;
  // A first run started with FirstRunMark::WithFirstWrite: Kidou holds the mark, Kidou.dat not
  // yet (SaveStartup writes it).
  bool markUnsaved = false;
  // What the start brought back from the answer log that a crash left, which it has saved, or
  // the log it set aside; to be told to the learner.
  Replay replay;
  // The save of what the replay brought back, where it brought back anything: refused, the tables
  // keep it all the same, and so does the log, which still continues the files.
  std::optional<SaveOutcome> replaySaved;
  // The run goes on saving with what the start's save took: its backup, the files as they are.
  SaveState saves;
};

// When a first run's settings are marked as run once in Kidou.dat.
enum class FirstRunMark {
  AtStart,         // before the first window, as the window start has always done
  WithFirstWrite,  // a task without a window: only once it writes, so that one that writes
                   // nothing leaves the folder a first run still
};

// Everything the program does before its first window: takes the data folder for this run,
// completes a save that a crash cut short (or sets its journal aside, see RecoverCommit) and
// removes what it left, reads the settings, creates the tables at their capacity, reads the
// dictionary, then reads the records or, on the first run, marks the settings as run once (as
// `mark` says), and applies the answer log a crash left (ReplayAnswerLog), saving what it brings
// back with both files as one commit. Nothing else is written unless every read has succeeded.
// A log that was set aside, or a torn line of it, leaves no log behind: the run's first answer
// makes one for the files.
Start StartUp(ModVokaro2& m, const std::string& programDir,
              FirstRunMark mark = FirstRunMark::AtStart);

// A start that failed because a data file cannot be read or is malformed can be mended from a
// backup: the newest one whose files load, or none. Reads the backups and writes nothing.
std::optional<std::string> OfferableBackup(const Start& failed, const ModVokaro2& m);

// The failure's message, going on to offer the backup by its date and time.
std::string RestoreQuestion(const DataError& error, const std::string& backup);

// Keeps the failed start's lock, puts the backup's files in place of the data files (which are
// kept under backup/ first, see RestoreBackup) and starts again on them.
Start RestoreAndStartUp(ModVokaro2& m, Start failed, const std::string& backup, TimePoint now);

// Asks the learner a question, OK or キャンセル: true for OK.
using Question = std::function<bool(const std::string& question)>;

// When a start failed on a data file that a backup can mend, the failure's message asks whether
// to restore the newest backup that loads: OK restores it and starts on it, キャンセル ends the
// start (EndSilently: the learner has read the failure), with nothing written. Any other start is
// given back as it is.
Start OfferRestore(ModVokaro2& m, Start start, const Question& ask);

// The program directory as every data path begins: ending in "/".
std::string MakeAppDir(std::string programDir);

}  // namespace core
