/*
 * Logs changes to disk from a worker thread and, at a start, applies the log it finds to the
 * tables. Append queues a line under mutex_; Work takes the whole queue as one batch, writes and
 * syncs it under fileMutex_, then raises done_, on which WaitUntilSynced waits. Begin renews the
 * log and bumps generation_, so that a batch taken earlier but not yet written is dropped.
 * ReplayAnswerLog compares the log with the files' identity and tries the changes on copies, so
 * the tables take all of them or none; a refused log goes to SetAside.
 */
#include "core/folder/AnswerLog.h"

#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <variant>

#include "core/files/LocalTime.h"
#include "core/folder/SetAside.h"
#include "core/format/FileNames.h"
#include "core/text/Utf8Path.h"

namespace core {

namespace fs = std::filesystem;

namespace {

// What the set-aside log's folder in backup/ ends with, as a journal's ends with -journal.
constexpr std::string_view kSetAsideSuffix = "-answers";

std::string LogPath(const std::string& dataFolder) {
  return dataFolder + std::string(kAnswerLogFile);
}

DataError NotWritten(int error) {
  return {std::string(kAnswerLogFile), 0, DataProblem::AnswerLogNotWritten, error};
}

// Hinted falls in with SetRed here; Apply tells them apart through the answer's last field, false
// only for SetRed. Meaning never gets this far, as Apply deals with it first.
Answer::Kind AnswerKind(LoggedChange::Kind kind) {
  switch (kind) {
    case LoggedChange::Kind::Counted:
      return Answer::Kind::Counted;
    case LoggedChange::Kind::Promoted:
      return Answer::Kind::Promoted;
    case LoggedChange::Kind::Kept:
      return Answer::Kind::Kept;
    case LoggedChange::Kind::SetRed:
    case LoggedChange::Kind::Hinted:
    case LoggedChange::Kind::Meaning:
      break;
  }
  return Answer::Kind::SetRed;
}

// Applies the changes to copies of the tables; false at the first that does not fit, `line` then
// naming it.
bool Apply(const ModVokaro2& m, const std::vector<LoggedChange>& changes,
           Table<std::int16_t, 5>& kiroku,
           std::vector<std::pair<std::int16_t, std::string>>& meanings, Replay& replay, int& line) {
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const LoggedChange& c = changes[i];
    // The header's three lines come first.
    line = static_cast<int>(i) + 4;
    const std::optional<std::chrono::sys_days> day = DayOfTime(c.time);
    // The row's range is tested before Words is indexed with it.
    if (!day || c.row < 1 || c.row > m.WordCount || m.Words(0, c.row) != c.word) return false;
    if (c.kind == LoggedChange::Kind::Meaning) {
      // Collected in log order, so of two corrections to one row the later wins.
      meanings.emplace_back(c.row, c.meaning);
      ++replay.corrections;
      continue;
    }
    if (c.mode < 1 || c.mode > 4) return false;
    const Answer::Kind kind = AnswerKind(c.kind);
    // Counted changes share one total in row 0, which no word uses, since words start at row 1.
    std::int16_t& value = kind == Answer::Kind::Counted ? kiroku(1, 0) : kiroku(c.mode, c.row);
    // Each change must start from what the one before left: a cell that holds 2 refuses a change
    // whose before is 3, as when a line between them is lost.
    if (value != c.before || c.after != ValueAfter(kind, c.before)) return false;
    value = c.after;
    const Answer answer{kind,     c.mode,  c.row,
                        c.before, c.after, c.kind != LoggedChange::Kind::SetRed};
    Count(replay.studied[*day], answer);
    if (std::optional<Review> review = ReviewOf(answer, c.time, c.word)) {
      replay.reviewed.push_back(std::move(*review));
    }
    if (kind == Answer::Kind::Counted) ++replay.questions;
  }
  return true;
}

// Moves the log, whatever it is, into backup/<time>-answers, with the reason in words beside it.
DataError SetAside(const ModVokaro2& m, AnswerLogRefusal why, int line) {
  DataError told{std::string(kAnswerLogFile), line, DataProblem::AnswerLogSetAside,
                 static_cast<int>(why)};
  const std::variant<std::string, int> made =
      MakeSetAsideFolder(m.AppDir, kSetAsideSuffix, m.Now());
  if (!std::holds_alternative<std::string>(made)) return told;
  const std::string& into = std::get<std::string>(made);
  // RenameFile gives an error number on failure. The log then stays where it was, and the folder
  // just made for it is removed again.
  if (RenameFile(LogPath(m.AppDir), into + std::string(kAnswerLogFile))) {
    std::error_code ignored;
    fs::remove(Utf8Path(into.substr(0, into.size() - 1)), ignored);
    return told;
  }
  // The path within the data folder, without the closing slash: d/ and d/backup/T-answers/ give
  // backup/T-answers, 19 - 2 - 1 = 16 characters.
  told.partner = into.substr(m.AppDir.size(), into.size() - m.AppDir.size() - 1);
  std::string reason = Describe(told);
  for (std::size_t at; (at = reason.find('\r')) != std::string::npos;) reason.replace(at, 1, "\n");
  // The reason is for a helper reading the folder; the learner has been told.
  static_cast<void>(WriteNewFile(into + "reason.txt", reason + "\n"));
  // Should the move not last, the next start finds the log again and sets it aside anew.
  static_cast<void>(SyncFolderOf(into));
  // The move changed two folders: one gained the name, and this one lost it.
  static_cast<void>(SyncFolderOf(LogPath(m.AppDir)));
  return told;
}

std::optional<DataError> WriteHeader(const std::string& path, const FilesIdentity& base) {
  if (const auto error = WriteFileAtomically(path, AnswerLogHeader(base)))
    return NotWritten(*error);
  return std::nullopt;
}

}  // namespace

std::optional<DataError> RenewAnswerLog(const std::string& dataFolder, const FilesIdentity& base) {
  const std::string path = LogPath(dataFolder);
  std::error_code error;
  // The status is that of the name itself, so a link that leads nowhere still counts as a log. A
  // status that cannot be read does not stop the renewal either.
  if (fs::symlink_status(Utf8Path(path), error).type() == fs::file_type::not_found) {
    return std::nullopt;
  }
  return WriteHeader(path, base);
}

std::string LogTime(std::chrono::system_clock::time_point time) {
  const std::tm local = LocalTime(std::chrono::system_clock::to_time_t(time));
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// worker_ is declared last, so the thread starts only when the mutexes, queue and paths it uses
// are built.
AnswerLog::AnswerLog(std::string dataFolder, const FilesIdentity& base, Sync sync)
    : folder_(std::move(dataFolder)),
      path_(LogPath(folder_)),
      sync_(std::move(sync)),
      base_(base),
      worker_([this] { Work(); }) {}

AnswerLog::~AnswerLog() {
  {
    // Set under mutex_, or the worker could test its condition, miss the change and sleep through
    // the notification.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

std::optional<DataError> AnswerLog::Begin(const FilesIdentity& base) {
  // Taken before mutex_, as in Work; the opposite order in one of them could deadlock. It is held
  // through the renewal, so a batch in the worker's hands is either written before it or found
  // stale after it.
  const std::lock_guard file(fileMutex_);
  file_.reset();
  {
    const std::lock_guard lock(mutex_);
    // Dropped lines count as done, or a waiter whose target includes them would never wake: with 5
    // queued, 3 done and 2 still in queue_, done_ becomes 5. A batch already taken out is counted
    // by Work.
    done_ += queue_.size();
    queue_.clear();
    ++generation_;
    changes_ = 0;
    base_ = base;
  }
  changed_.notify_all();
  return RenewAnswerLog(folder_, base);
}

void AnswerLog::Append(const LoggedChange& change) {
  std::string line = AnswerLogLine(change);
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(line));
    ++queued_;
    ++changes_;
  }
  changed_.notify_all();
}

void AnswerLog::WaitUntilSynced() {
  std::unique_lock lock(mutex_);
  // Fixed on entry, so changes queued during the wait do not prolong it.
  const std::size_t target = queued_;
  changed_.wait(lock, [&] { return done_ >= target; });
}

std::optional<DataError> AnswerLog::TakeFailure() {
  const std::lock_guard lock(mutex_);
  return std::exchange(failure_, std::nullopt);
}

std::size_t AnswerLog::Changes() const {
  const std::lock_guard lock(mutex_);
  return changes_;
}

void AnswerLog::Work() {
  for (;;) {
    std::string batch;
    std::size_t count = 0;
    std::size_t generation = 0;
    FilesIdentity base;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      // A stop with lines still queued writes them first; the next round finds the queue empty and
      // returns.
      if (queue_.empty()) return;
      // Whatever has come meanwhile goes in one write and one sync.
      for (; !queue_.empty(); queue_.pop_front(), ++count) batch += queue_.front();
      // Copied under the same lock as the batch, so that lines, generation and base belong
      // together.
      generation = generation_;
      base = base_;
    }
    std::optional<int> error;
    {
      // Begin needs this mutex too, so the generation checked next cannot change until the batch
      // is written.
      const std::lock_guard held(fileMutex_);
      bool current = false;
      {
        const std::lock_guard lock(mutex_);
        current = generation == generation_;
      }
      // A batch that a save has overtaken is in that save's files.
      if (current) {
        if (!file_ || opened_ != generation) {
          file_.reset();
          std::variant<AppendOnlyFile, int> open = AppendOnlyFile::Open(path_);
          // The first change since the files were last saved without a log: its header first,
          // whole, so that a log is never without one.
          if (std::get_if<int>(&open) && std::get<int>(open) == ENOENT) {
            // When the header fails, open still holds ENOENT; the test of error further down keeps
            // the header's own error from being overwritten by it.
            if (const auto header = WriteHeader(path_, base)) {
              error = header->detail;
            } else {
              open = AppendOnlyFile::Open(path_);
            }
          }
          if (auto* made = std::get_if<AppendOnlyFile>(&open)) {
            file_.emplace(std::move(*made));
            opened_ = generation;
          } else if (!error) {
            error = std::get<int>(open);
          }
        }
        if (file_ && !error) error = file_->Append(batch);
        if (file_ && !error) error = sync_(*file_);
        // A file that failed is opened afresh for the next change.
        if (error) file_.reset();
      }
    }
    {
      const std::lock_guard lock(mutex_);
      // Raised for a synced, failed or overtaken batch alike, since waiters count lines and not
      // successes. Of several failures the first is kept until TakeFailure collects it.
      done_ += count;
      if (error && !failure_) failure_ = NotWritten(*error);
    }
    changed_.notify_all();
  }
}

Replay ReplayAnswerLog(ModVokaro2& m, const FilesIdentity& base) {
  Replay replay;
  const std::string path = LogPath(m.AppDir);
  std::error_code error;
  const fs::file_type type = fs::symlink_status(Utf8Path(path), error).type();
  if (type == fs::file_type::not_found) return replay;
  // A link is not followed but set aside like a folder, and so is a name whose status cannot be
  // read.
  if (type != fs::file_type::regular) {
    replay.setAside = SetAside(m, AnswerLogRefusal::NotRegularFile, 0);
    return replay;
  }
  const FileBytes file = ReadWholeFile(path);
  if (!file.bytes) {
    replay.setAside = SetAside(m, AnswerLogRefusal::NotRegularFile, 0);
    return replay;
  }
  std::variant<AnswerLogContent, int> parsed = ParseAnswerLog(*file.bytes);
  if (const int* line = std::get_if<int>(&parsed)) {
    replay.setAside = SetAside(m, AnswerLogRefusal::Unreadable, *line);
    return replay;
  }
  const AnswerLogContent& log = std::get<AnswerLogContent>(parsed);
  if (log.base != base) {
    replay.setAside = SetAside(m, AnswerLogRefusal::OtherFiles, 0);
    return replay;
  }
  replay.tornTail = log.tornTail;
  if (log.changes.empty()) return replay;
  Table<std::int16_t, 5> kiroku = m.Kiroku;
  std::vector<std::pair<std::int16_t, std::string>> meanings;
  int line = 0;
  if (!Apply(m, log.changes, kiroku, meanings, replay, line)) {
    // Apply may have filled replay from the changes before the misfit, so a blank one carries the
    // refusal alone.
    const Replay none{0, 0, 0, {}, {}, SetAside(m, AnswerLogRefusal::DoesNotFit, line), false};
    return none;
  }
  replay.changes = static_cast<int>(log.changes.size());
  m.Kiroku = std::move(kiroku);
  for (auto& [row, meaning] : meanings) m.Words(1, row) = std::move(meaning);
  if (!meanings.empty()) m.DictionaryBehind = true;
  return replay;
}

std::string DescribeReplay(const Replay& replay) {
  // Of 5 changes with 2 questions and 1 correction, 2 are gradings. They are mentioned only when
  // no question was restored.
  const int gradings = replay.changes - replay.questions - replay.corrections;
  std::string text;
  if (replay.questions > 0) {
    text = "前回の学習のうち保存されていなかった " + std::to_string(replay.questions) +
           " 問の記録を復元しました。";
  } else if (gradings > 0) {
    // The questions were saved, their grading half a second later was not.
    text = "前回の学習のうち保存されていなかった習得度の記録を復元しました。";
  }
  if (replay.corrections > 0) {
    text += "前回保存されていなかった辞書の修正 " + std::to_string(replay.corrections) +
            " 件を復元しました。";
  }
  return text;
}

}  // namespace core
