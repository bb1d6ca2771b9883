#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/files/FileIo.h"
#include "core/format/AnswerLogFormat.h"
#include "core/format/DataError.h"
#include "core/history/Reviews.h"
#include "core/history/Study.h"
#include "core/tables/ModVokaro2.h"

namespace core {

// Kiroku.log (core/FORMAT.md): every change a learner makes to the records between two saves, one
// line each, appended and synced to the disk as it is made, so that a kill, a crash or a power cut
// loses none of them. The log always continues the files on disk: every save of the records begins
// a new, empty one for the files it wrote, and a start applies the one a crash left.

// Replaces the data folder's log, where there is one, with an empty one that continues from `base`,
// atomically. Where there is none, there is nothing to continue: the first change makes it.
[[nodiscard]] std::optional<DataError> RenewAnswerLog(const std::string& dataFolder,
                                                      const FilesIdentity& base);

// The local date and time as the log writes it, "2026-12-20 21:30:05".
std::string LogTime(std::chrono::system_clock::time_point time);

// The log a run appends to. Appending and syncing run on a thread of its own, so that the window
// never waits for a disk: Append returns at once, and the line is on the disk a sync later.
class AnswerLog {
 public:
  // Makes what a file holds durable; tests count the calls.
  using Sync = std::function<std::optional<int>(AppendOnlyFile&)>;

  // The log of `dataFolder`, ending in "/", whose files are as `base` names them: the first change
  // makes the file when there is none.
  AnswerLog(std::string dataFolder, const FilesIdentity& base,
            Sync sync = &AppendOnlyFile::SyncData);
  // Writes and syncs what is still queued.
  ~AnswerLog();
  AnswerLog(const AnswerLog&) = delete;
  AnswerLog& operator=(const AnswerLog&) = delete;

  // Begins a new log for the files as a save has just written them (RenewAnswerLog). What is still
  // queued of the old one is dropped: the save holds it.
  [[nodiscard]] std::optional<DataError> Begin(const FilesIdentity& base);
  // Queues a change to be appended and synced.
  void Append(const LoggedChange& change);
  // Waits until every change queued so far is synced, or has failed.
  void WaitUntilSynced();
  // A change that could not be appended or synced since the last time this was asked, told to the
  // learner once; the log goes on trying with the next change.
  [[nodiscard]] std::optional<DataError> TakeFailure();
  // The changes appended since the log was begun.
  std::size_t Changes() const;

 private:
  void Work();

  const std::string folder_;
  const std::string path_;
  const Sync sync_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> queue_;
  std::size_t queued_ = 0;  // lines queued since the start, the dropped ones included
  std::size_t done_ = 0;    // of those, the ones synced, failed or dropped
  std::size_t changes_ = 0;
  // Bumped by Begin: the worker opens the file again before it writes, making it first for `base_`
  // where there is none.
  std::size_t generation_ = 0;
  FilesIdentity base_;
  std::optional<DataError> failure_;
  bool stopping_ = false;
  // Held while the worker appends and while Begin replaces the file, so that no line of the old
  // log reaches the new one. Begin closes the file first: Windows replaces no file held open.
  std::mutex fileMutex_;
  std::optional<AppendOnlyFile> file_;
  std::size_t opened_ = 0;  // the generation file_ was opened for
  std::thread worker_;
};

// What a start brought back from the answer log.
struct Replay {
  // The questions asked and the meanings the editor corrected that the records did not hold yet.
  int questions = 0;
  int changes = 0;
  int corrections = 0;
  // What was studied each day, for the history, and the answers graded, for the review history.
  StudiedByDay studied;
  std::vector<Review> reviewed;
  // The log did not continue the files, or could not be read: it was set aside whole, as this
  // says, and nothing of it applied.
  std::optional<DataError> setAside;
  // Its last line was cut short, as a power cut leaves it, and left out.
  bool tornTail = false;
};

// What the learner is told of a replay that brought anything back, in one line, or nothing:
// 「前回の学習のうち保存されていなかった 3 問の記録を復元しました。」 The log set aside is told by
// its own error.
std::string DescribeReplay(const Replay& replay);

// Applies the data folder's log to the tables, which hold English.dat and Kiroku.dat as `base`
// names them, all of it or nothing: every change must fit the tables as the one before left them
// (the row's English word, the state or total it started from, the grading rule that moved it).
// A log that does not continue `base`, that holds a change that does not fit, or that cannot be
// read as one, is moved into backup/<time>-answers.
Replay ReplayAnswerLog(ModVokaro2& m, const FilesIdentity& base);

}  // namespace core
