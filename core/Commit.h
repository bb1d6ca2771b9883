#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/DataError.h"

// The new bytes of one data file.
struct FileUpdate {
  std::string name;  // the file's name in the data folder
  std::string bytes;
};

// Replaces several data files of one folder as one: a crash at any point leaves the next start
// finding all of them old or all of them new, never some of each. The dictionary and the records
// are matched row by row, so they must never come apart.
//
// The steps, in order: every new content goes to a synced temporary file beside its target and
// every target is checked; a journal in the data folder then names the temporary files; they are
// renamed over their targets in the journal's order; the journal is removed. Until the journal is
// written, giving up leaves every file as it was; once it is written, the next start completes
// the renames (RecoverCommit). The steps are public so that tests can stop a commit at each one,
// as a kill would.
class Commit {
 public:
  // Writes the temporary files and checks that every target can be replaced. A refusal names the
  // file and the reason, and leaves nothing behind.
  static std::variant<Commit, DataError> Prepare(std::string folder,
                                                 std::vector<FileUpdate> updates);

  std::optional<DataError> WriteJournal();
  // Renames the next temporary file over its target.
  std::optional<DataError> RenameNext();
  bool AllRenamed() const { return renamed_ == files_.size(); }
  // After the last rename: makes the renames durable and removes the journal.
  void Finish();
  // Before the journal is written: removes the temporary files, replacing nothing.
  void Abandon();

 private:
  struct File {
    std::string name;
    std::string target;  // where the file's links lead
    std::string temp;
  };
  Commit(std::string folder, std::vector<File> files)
      : folder_(std::move(folder)), files_(std::move(files)) {}

  std::string folder_;
  std::vector<File> files_;
  std::size_t renamed_ = 0;
};

// Every step of a commit in order, refusing when the files cannot all be replaced. A commit that a
// crash cut short is completed first.
std::optional<DataError> CommitFiles(const std::string& folder, std::vector<FileUpdate> updates);

// At startup, before anything is read: completes the commit a crash cut short, or, where a
// temporary file it names is missing, undoes it. Refused only when the renames cannot be done, so
// that the files are never read half committed.
std::optional<DataError> RecoverCommit(const std::string& folder);

// Removes the temporary files that a save cut short left in the data folder. Run after
// RecoverCommit, which may still need them.
void RemoveLeftovers(const std::string& folder);

inline constexpr std::string_view kJournalFile = "ProVokaro2.journal";
