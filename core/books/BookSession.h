#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/folder/AnswerLog.h"
#include "core/folder/SaveOutcome.h"
#include "core/folder/SaveState.h"
#include "core/folder/Startup.h"
#include "core/format/DataError.h"
#include "core/tables/Answer.h"
#include "core/tables/ModVokaro2.h"
#include "core/wordlist/Import.h"

namespace core {

// The book a run has open, and the way from one book to another: the run's tables, the start that
// read them with its lock on the book's folder, and what its saves keep besides the tables. The
// windows save through it, and the drill tells it every answer, which goes into the book's answer
// log at once and into the history at the next save.
class BookSession : public AnswerSink {
 public:
  // `m` is the run's tables, `dataFolder` (ending in "/") the main book, on which every run starts.
  BookSession(ModVokaro2& m, std::string dataFolder);

  ModVokaro2& Tables() { return m_; }
  const ModVokaro2& Tables() const { return m_; }
  // The main book's folder, under which the word books lie.
  const std::string& MainFolder() const { return dataFolder_; }
  // The open book's name, empty for the main book.
  const std::string& Name() const { return name_; }

  // Keeps the start that read the tables, and with it the book's lock, for as long as the book is
  // open, and goes on with the answer log it began. `sync` stands in for the log's sync in tests.
  void Hold(Start start, AnswerLog::Sync sync = &AppendOnlyFile::SyncData);
  const Start& Started() const { return start_; }

  // The saves of core/folder/DataFiles.h and core/wordlist/Import.h on the open book.
  SaveOutcome SaveRecords();
  SaveOutcome SaveDictionaryAndRecords();
  SaveOutcome ResetRecords();
  SaveOutcome ReinitialiseDictionary();
  SaveOutcome Import(ImportPlan plan);

  void Answered(const Answer& answer) override;
  // The editor changed the meaning of entry `row` in the tables: logged as an answer is, unless
  // it is longer than kMostLoggedMeaning bytes.
  void MeaningChanged(std::int16_t row);
  static constexpr std::size_t kMostLoggedMeaning = 4096;

  // A save is due to keep the answer log short: after kCheckpointChanges changes, or
  // kCheckpointAfter after the first change since the last save.
  bool CheckpointDue() const;
  // The log's changes since it began, and the first failure to write it since last asked.
  std::size_t LoggedChanges() const { return log_ ? log_->Changes() : 0; }
  [[nodiscard]] std::optional<DataError> TakeLogFailure() {
    return log_ ? log_->TakeFailure() : std::nullopt;
  }
  // Waits until every change logged so far is on the disk: for tests.
  void WaitUntilLogged() {
    if (log_) log_->WaitUntilSynced();
  }

  struct [[nodiscard]] Opening {
    enum class Outcome {
      Opened,
      // Its Kidou.dat says not to start: the open book stays open.
      Disabled,
      // A data file failed (error) and no backup was taken instead: the open book stays open.
      Failed,
      // The learner has read the failure and declined the backup: the open book stays open.
      Declined,
    };
    Outcome outcome = Outcome::Opened;
    std::optional<DataError> error;
    // Opened with a History.tsv that is not a history: set aside, and told of once.
    std::optional<DataError> historySetAside;
  };
  // Opened, what its start brought back or set aside is the session's Started(): to be told.

  // Starts book `name` (empty: the main book) as the program's start does, on tables of its own,
  // `ask` being asked whether to restore a backup when one can mend a broken file. Once it has
  // started, the run's tables take it over and the open book's lock is let go; otherwise the open
  // book stays open as it was. The open book is not saved here: the caller saves it first.
  Opening Open(const std::string& name, const Question& ask);

  static constexpr std::size_t kCheckpointChanges = 200;
  static constexpr std::chrono::minutes kCheckpointAfter{5};

 private:
  void Log(const LoggedChange& change);
  SaveOutcome Saved(SaveOutcome saved);

  ModVokaro2& m_;
  const std::string dataFolder_;
  std::string name_;
  Start start_;
  SaveState saves_;
  AnswerLog::Sync sync_ = &AppendOnlyFile::SyncData;
  std::unique_ptr<AnswerLog> log_;
  // When the first change since the last save was logged.
  std::optional<std::chrono::system_clock::time_point> firstUnsaved_;
};

}  // namespace core
