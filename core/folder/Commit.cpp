#include "core/folder/Commit.h"

#include <cassert>
#include <cerrno>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "core/files/FileIo.h"
#include "core/folder/SetAside.h"
#include "core/format/FileNames.h"
#include "core/format/RecordReader.h"
#include "core/format/Sha256.h"
#include "core/text/Utf8Path.h"

namespace core {

namespace fs = std::filesystem;

namespace {

using TimePoint = std::chrono::system_clock::time_point;

// What a set-aside journal's folder in backup/ ends with. The backups' own names are the time
// alone, so neither the list of backups nor their pruning takes it for one.
constexpr std::string_view kSetAsideSuffix = "-journal";

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

DataError WriteError(const std::string& name, int error, std::string partner = {}) {
  return {name, 0, DataProblem::CannotWrite, error, std::move(partner)};
}

// The other file of a pair, named in a refusal so that the learner knows it was left alone too.
std::string PartnerOf(const std::vector<FileUpdate>& updates, std::size_t i) {
  return updates.size() == 2 ? updates[1 - i].name : std::string();
}

// The error number for a file that cannot be read back to record what it held.
int ReadErrorOf(const FileBytes& file) {
  switch (file.failure) {
    case ReadFailure::NotRegularFile:
      return EACCES;
    case ReadFailure::TooLarge:
      return EFBIG;
    case ReadFailure::System:
      break;
  }
  return file.error;
}

// Makes the renames into the targets' folders durable, or gives the first error.
std::optional<int> SyncFolders(const std::vector<std::string>& targets) {
  std::set<std::string> folders;
  std::optional<int> failed;
  for (const auto& target : targets) {
    if (!folders.insert(FolderOf(target)).second) continue;
    if (const auto error = SyncFolderOf(target); error && !failed) failed = error;
  }
  return failed;
}

// What is at `path` itself, a link not followed.
fs::file_type TypeAt(const std::string& path) {
  std::error_code error;
  return fs::symlink_status(Utf8Path(path), error).type();
}

bool Present(const std::string& path) { return TypeAt(path) != fs::file_type::not_found; }

// The temporary files in the folder. A folder that cannot be listed to its end gives those listed
// so far, rather than stopping a start: the others wait for the next one.
std::vector<std::string> TempFilesIn(const std::string& folder) {
  std::vector<std::string> names = NamesIn(folder);
  std::erase_if(names, [](const std::string& name) { return !IsTempFileName(name); });
  return names;
}

// Whether the file at `path` holds exactly the recorded content.
// What the file at `path` holds, read a part at a time, so that a file too large to load (which
// only a restore replaces) is recorded too; none where there is no file, or the refusal.
std::variant<std::optional<ContentRecord>, FileBytes> ContentOf(const std::string& path) {
  Sha256Digest digest;
  std::uint64_t size = 0;
  if (auto refused = ReadInPieces(path, [&](std::string_view piece) {
        digest.Add(piece);
        size += piece.size();
      })) {
    if (refused->failure == ReadFailure::System && refused->error == ENOENT) {
      return std::optional<ContentRecord>();
    }
    return std::move(*refused);
  }
  return std::optional<ContentRecord>(ContentRecord{size, digest.Hex()});
}

bool Holds(const std::string& path, const ContentRecord& content) {
  const auto held = ContentOf(path);
  const auto* record = std::get_if<std::optional<ContentRecord>>(&held);
  return record && *record == content;
}

std::optional<int> RecordCount(const std::string& path) {
  const FileBytes file = ReadWholeFile(path);
  if (!file.bytes) return std::nullopt;
  RecordReader reader(*file.bytes);
  int records = 0;
  while (reader.Next()) ++records;
  if (reader.Problem()) return std::nullopt;
  return records;
}

// One file of a journal as the data folder holds it now.
struct Step {
  std::string name;
  std::string target;
  std::string temp;
  bool renamed = false;
};

// The first format of the journal recorded no contents, so a commit it describes can only be told
// by its shape: a pair commit writes as many records to Kiroku.dat as to English.dat. A restore
// by hand over a commit cut short between its renames seldom keeps that: a backup older than an
// entry's removal or addition has another number of entries than the commit's records.
bool PairInStep(const std::vector<Step>& steps) {
  std::optional<int> counts[2];
  int found = 0;
  for (const Step& step : steps) {
    const int which = step.name == kDictionaryFile ? 0 : step.name == kRecordsFile ? 1 : -1;
    if (which < 0) continue;
    counts[which] = RecordCount(step.renamed ? step.target : step.temp);
    if (!counts[which]) return false;
    ++found;
  }
  return found < 2 || counts[0] == counts[1];
}

// The steps of the journal's commit when the folder is in the state that commit left: the renames
// done first, each of those targets holding its new content, then the renames still to do, each
// temporary file a regular file of ours with the new content and each target still holding its
// old content. Nothing else may be completed: none then.
//
// A data file that is a symbolic link leads a save to the file it points at (SaveTarget), with the
// temporary file beside that one. Recovery follows the link as the save did, since the learner's
// own link says where their file is, and there it touches only that file and the temporary file
// beside it named after it, whose bytes must be the ones the journal records. Should the link lead
// elsewhere since, no such file is there and the journal is set aside.
std::optional<std::vector<Step>> StateLeft(const std::string& folder, const Journal& journal) {
  std::vector<Step> steps;
  for (const JournalEntry& entry : journal.entries) {
    std::variant<std::string, int> target = SaveTarget(folder + entry.name);
    const std::string* path = std::get_if<std::string>(&target);
    if (!path) return std::nullopt;
    const std::string base = BaseName(*path);
    if (!entry.tempName.starts_with(base) ||
        entry.tempName.size() != base.size() + kTempInfix.size() + kTempRandomChars) {
      return std::nullopt;
    }
    Step step{entry.name, *path, FolderOf(*path) + entry.tempName};
    const fs::file_type temp = TypeAt(step.temp);
    step.renamed = temp == fs::file_type::not_found;
    if (!step.renamed && temp != fs::file_type::regular) return std::nullopt;
    if (step.renamed && !steps.empty() && !steps.back().renamed) return std::nullopt;
    if (journal.recordsContents) {
      const bool asLeft = step.renamed
                              ? Holds(step.target, entry.newContent)
                              : Holds(step.temp, entry.newContent) &&
                                    (entry.oldContent ? Holds(step.target, *entry.oldContent)
                                                      : !Present(step.target));
      if (!asLeft) return std::nullopt;
    }
    steps.push_back(std::move(step));
  }
  if (!journal.recordsContents && !PairInStep(steps)) return std::nullopt;
  return steps;
}

// Moves the journal, whatever it is, and every temporary file of the data folder into a new folder
// of backup/: the learner finds there what the commit would have written, and no later start
// takes them for a commit to complete. Where the folder cannot be made or the journal not moved,
// the journal stays where it is, and is no more completed there than here.
void SetAside(const std::string& folder, TimePoint now) {
  const std::variant<std::string, int> made = MakeSetAsideFolder(folder, kSetAsideSuffix, now);
  if (!std::holds_alternative<std::string>(made)) return;
  const std::string into = std::get<std::string>(made);
  const std::string journal = folder + std::string(kJournalFile);
  if (RenameFile(journal, into + std::string(kJournalFile))) {
    std::error_code ignored;
    fs::remove(Utf8Path(into.substr(0, into.size() - 1)), ignored);
    return;
  }
  // A temporary file that does not move is removed with the other leftovers of the start.
  for (const std::string& name : TempFilesIn(folder)) {
    static_cast<void>(RenameFile(folder + name, into + name));
  }
  // Should the moves not last, the next start finds the journal again and sets it aside anew.
  static_cast<void>(SyncFolderOf(into));
  static_cast<void>(SyncFolderOf(journal));
}

}  // namespace

std::variant<Commit, DataError> Commit::Prepare(std::string folder,
                                                std::vector<FileUpdate> updates) {
  Commit commit(std::move(folder));
  const auto refuse = [&](std::size_t i, int error) {
    return WriteError(updates[i].name, error, PartnerOf(updates, i));
  };
  // Every target is checked before any temporary file is written, so that a read-only records
  // file is refused without first writing a whole dictionary for nothing. What each holds now is
  // recorded, so that a start can tell it from anything put there later.
  std::vector<std::string> targets;
  std::vector<std::optional<ContentRecord>> oldContents;
  for (std::size_t i = 0; i < updates.size(); ++i) {
    std::variant<std::string, int> target = SaveTarget(commit.folder_ + updates[i].name);
    if (const int* error = std::get_if<int>(&target)) return refuse(i, *error);
    if (const auto error = CheckReplaceable(std::get<std::string>(target))) {
      return refuse(i, *error);
    }
    auto old = ContentOf(std::get<std::string>(target));
    if (const FileBytes* refused = std::get_if<FileBytes>(&old)) {
      return refuse(i, ReadErrorOf(*refused));
    }
    oldContents.push_back(std::get<std::optional<ContentRecord>>(std::move(old)));
    targets.push_back(std::get<std::string>(std::move(target)));
  }
  for (std::size_t i = 0; i < updates.size(); ++i) {
    std::variant<std::string, int> temp = WriteTempFile(targets[i], updates[i].bytes);
    if (const int* error = std::get_if<int>(&temp)) return refuse(i, *error);
    commit.files_.push_back({updates[i].name, targets[i], std::get<std::string>(std::move(temp)),
                             RecordOf(updates[i].bytes), oldContents[i]});
  }
  return commit;
}

Commit::~Commit() {
  if (journalWritten_) return;
  for (const File& file : files_) RemoveFile(file.temp);
}

Commit::Commit(Commit&& other) noexcept
    : folder_(std::move(other.folder_)),
      files_(std::exchange(other.files_, {})),
      renamed_(other.renamed_),
      journalWritten_(other.journalWritten_) {}

std::optional<DataError> Commit::WriteJournal() {
  std::vector<JournalEntry> entries;
  for (const File& file : files_) {
    entries.push_back({file.name, BaseName(file.temp), file.newContent, file.oldContent});
  }
  const std::string bytes = JournalBytes(entries);
  assert(ParseJournal(bytes) && "a commit writes the data files alone, each once");
  const std::string journal = folder_ + std::string(kJournalFile);
  if (const auto error = WriteNewFile(journal, bytes)) {
    return WriteError(files_.front().name, *error,
                      files_.size() == 2 ? files_.back().name : std::string());
  }
  // A journal that may not last could leave a crash among the renames with nothing to tell the
  // next start how to complete them: the commit goes no further.
  if (const auto error = SyncFolderOf(journal)) {
    RemoveFile(journal);
    return WriteError(files_.front().name, *error,
                      files_.size() == 2 ? files_.back().name : std::string());
  }
  journalWritten_ = true;
  return std::nullopt;
}

std::optional<DataError> Commit::RenameNext() {
  assert(journalWritten_ && !AllRenamed());
  const File& file = files_[renamed_];
  if (const auto error = RenameFile(file.temp, file.target)) {
    // The journal stays: the next commit or the next start completes the renames.
    return DataError{file.name, 0, DataProblem::CommitUnfinished, *error};
  }
  ++renamed_;
  return std::nullopt;
}

std::optional<DataError> Commit::Finish() {
  assert(AllRenamed());
  std::vector<std::string> targets;
  for (const File& file : files_) targets.push_back(file.target);
  // Renames that may not last keep their journal, which the next save or start completes: removed
  // now, it could reach the disk before them, and a crash would then leave the pair torn.
  if (const auto error = SyncFolders(targets)) {
    return DataError{files_.front().name, 0, DataProblem::CommitUnfinished, *error};
  }
  // Should the removal not reach the disk before a crash, the next start finds the journal with
  // every rename done and only removes it.
  RemoveFile(folder_ + std::string(kJournalFile));
  return std::nullopt;
}

SaveOutcome CommitFiles(const std::string& folder, std::vector<FileUpdate> updates, TimePoint now) {
  if (auto error = RecoverCommit(folder, now)) return SaveOutcome::Refusal(std::move(*error));
  std::variant<Commit, DataError> prepared = Commit::Prepare(folder, std::move(updates));
  if (auto* error = std::get_if<DataError>(&prepared)) {
    return SaveOutcome::Refusal(std::move(*error));
  }
  Commit& commit = std::get<Commit>(prepared);
  if (auto error = commit.WriteJournal()) return SaveOutcome::Refusal(std::move(*error));
  while (!commit.AllRenamed()) {
    if (auto error = commit.RenameNext()) {
      return SaveOutcome::Ending(SaveOutcome::State::Pending, std::move(*error));
    }
  }
  if (auto error = commit.Finish()) {
    return SaveOutcome::Ending(SaveOutcome::State::Pending, std::move(*error));
  }
  return {};
}

std::optional<DataError> RecoverCommit(const std::string& folder, TimePoint now) {
  const std::string journal = folder + std::string(kJournalFile);
  if (!Present(journal)) return std::nullopt;
  // Whatever stands in the journal's place, a folder, a pipe, a file cut short or unreadable, is
  // no commit to complete, and never keeps the program from starting.
  const FileBytes bytes = ReadWholeFile(journal);
  const std::optional<Journal> parsed =
      bytes.bytes ? ParseJournal(*bytes.bytes) : std::optional<Journal>();
  const std::optional<std::vector<Step>> steps =
      parsed ? StateLeft(folder, *parsed) : std::optional<std::vector<Step>>();
  if (!steps) {
    SetAside(folder, now);
    return std::nullopt;
  }
  std::vector<std::string> targets;
  for (const Step& step : *steps) {
    targets.push_back(step.target);
    if (step.renamed) continue;
    if (const auto error = RenameFile(step.temp, step.target)) {
      return DataError{std::string(kJournalFile), 0, DataProblem::JournalUnfinished, *error,
                       step.name};
    }
  }
  // The data files hold the commit either way; the journal waits for renames that last.
  if (SyncFolders(targets)) return std::nullopt;
  RemoveFile(journal);
  static_cast<void>(SyncFolderOf(journal));
  return std::nullopt;
}

void RemoveLeftovers(const std::string& folder) {
  for (const std::string& name : TempFilesIn(folder)) RemoveFile(folder + name);
}

}  // namespace core
