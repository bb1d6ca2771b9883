#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/folder/SaveOutcome.h"
#include "core/format/DataError.h"
#include "core/format/Journal.h"

namespace core {

// The new bytes of one data file.
struct FileUpdate {
  std::string name;  // the file's name in the data folder: Kidou.dat, English.dat or Kiroku.dat
  std::string bytes;
};

// Replaces several data files of one folder as one: a crash at any point leaves the next start
// finding all of them old or all of them new, never some of each. The dictionary and the records
// are matched row by row, so they must never come apart.
//
// The steps, in order: every target is checked and its content recorded, and every new content
// goes to a synced temporary file beside its target; a journal in the data folder then names the
// temporary files, with the old and the new content of each target; they are renamed over their
// targets in the journal's order; the journal is removed. Until the journal is written, giving up
// leaves every file as it was; once it is written, the next save or the next start completes the
// renames (RecoverCommit). The steps are public so that tests can stop a commit at each one, as a
// kill would.
class Commit {
 public:
  // Writes the temporary files and checks that every target can be replaced. A refusal names the
  // file and the reason, and leaves nothing behind.
  [[nodiscard]] static std::variant<Commit, DataError> Prepare(std::string folder,
                                                               std::vector<FileUpdate> updates);

  // Until the journal is written the temporary files are the commit's own, and go with it; from
  // then on they belong to the journal, and only a rename or RecoverCommit may move them.
  ~Commit();
  Commit(Commit&& other) noexcept;
  Commit& operator=(Commit&&) = delete;

  [[nodiscard]] std::optional<DataError> WriteJournal();
  // Renames the next temporary file over its target.
  [[nodiscard]] std::optional<DataError> RenameNext();
  bool AllRenamed() const { return renamed_ == files_.size(); }
  // After the last rename: makes the renames durable and removes the journal. Where the renames
  // may not last, the journal stays for the next save or start to complete (CommitUnfinished).
  [[nodiscard]] std::optional<DataError> Finish();

 private:
  struct File {
    std::string name;
    std::string target;  // where the file's links lead
    std::string temp;
    ContentRecord newContent;
    std::optional<ContentRecord> oldContent;  // none where there is no file yet
  };
  explicit Commit(std::string folder) : folder_(std::move(folder)) {}

  std::string folder_;
  std::vector<File> files_;
  std::size_t renamed_ = 0;
  bool journalWritten_ = false;
};

// Every step of a commit in order, refusing when the files cannot all be replaced, and pending
// when the journal is written but a file cannot be replaced yet. A commit still pending, or one a
// crash cut short, is completed first.
SaveOutcome CommitFiles(const std::string& folder, std::vector<FileUpdate> updates,
                        std::chrono::system_clock::time_point now);

// Before anything is read at a start, and before every save: completes a commit whose journal is
// left, where the data folder is still as that commit left it. Any other journal, and whatever
// does not describe such a folder (the files changed since, a temporary file not the one written,
// a name that is not one of the data files), is set aside with the temporary files of the data
// folder into backup/<time>-journal, changing no data file. A refusal, which names the journal,
// comes only when a file that the commit left to replace cannot be replaced now: the files stay
// as the commit left them, for the next start to complete.
[[nodiscard]] std::optional<DataError> RecoverCommit(const std::string& folder,
                                                     std::chrono::system_clock::time_point now);

// Removes the temporary files that a save cut short left in the data folder. Run after
// RecoverCommit, which may still need them.
void RemoveLeftovers(const std::string& folder);

}  // namespace core
