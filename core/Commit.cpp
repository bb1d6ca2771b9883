#include "core/Commit.h"

#include <cassert>
#include <cerrno>
#include <filesystem>
#include <set>

#include "core/FileIo.h"
#include "core/Utf8Path.h"

namespace {

constexpr std::string_view kJournalHeader = "ProVokaro2 commit\n";
constexpr std::string_view kJournalEnd = "end\n";

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

DataError WriteError(const std::string& name, int error, std::string partner = {}) {
  return {name, 0, DataProblem::CannotWrite, error, std::move(partner)};
}

// The other file of a pair, named in a refusal so that the learner knows it was left alone too.
std::string PartnerOf(const std::vector<FileUpdate>& updates, std::size_t i) {
  return updates.size() == 2 ? updates[1 - i].name : std::string();
}

// One line per file, its name and its temporary file's name; the end line tells a whole journal
// from one a crash cut short while it was written, before any rename.
struct JournalEntry {
  std::string name;
  std::string tempName;
};

std::string JournalBytes(const std::vector<JournalEntry>& entries) {
  std::string bytes(kJournalHeader);
  for (const auto& entry : entries) bytes += entry.name + '\t' + entry.tempName + '\n';
  bytes += kJournalEnd;
  return bytes;
}

std::optional<std::vector<JournalEntry>> ParseJournal(std::string_view bytes) {
  if (!bytes.starts_with(kJournalHeader) || !bytes.ends_with(kJournalEnd)) return std::nullopt;
  bytes.remove_prefix(kJournalHeader.size());
  bytes.remove_suffix(kJournalEnd.size());
  std::vector<JournalEntry> entries;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::size_t tab = bytes.find('\t');
    if (end == std::string_view::npos || tab > end) return std::nullopt;
    const std::string tempName(bytes.substr(tab + 1, end - tab - 1));
    if (!IsTempFileName(tempName) || tempName.find('/') != std::string::npos) return std::nullopt;
    entries.push_back({std::string(bytes.substr(0, tab)), tempName});
    bytes.remove_prefix(end + 1);
  }
  return entries;
}

void SyncFolders(const std::vector<std::string>& targets) {
  std::set<std::string> folders;
  for (const auto& target : targets) {
    if (folders.insert(FolderOf(target)).second) SyncFolderOf(target);
  }
}

}  // namespace

std::variant<Commit, DataError> Commit::Prepare(std::string folder,
                                                std::vector<FileUpdate> updates) {
  std::vector<File> files;
  const auto refuse = [&](std::size_t i, int error) {
    for (const File& file : files) RemoveFile(file.temp);
    return WriteError(updates[i].name, error, PartnerOf(updates, i));
  };
  // Every target is checked before any temporary file is written, so that a read-only records
  // file is refused without first writing a whole dictionary for nothing.
  std::vector<std::string> targets;
  for (std::size_t i = 0; i < updates.size(); ++i) {
    std::variant<std::string, int> target = SaveTarget(folder + updates[i].name);
    if (const int* error = std::get_if<int>(&target)) return refuse(i, *error);
    if (const auto error = CheckReplaceable(std::get<std::string>(target))) {
      return refuse(i, *error);
    }
    targets.push_back(std::get<std::string>(std::move(target)));
  }
  for (std::size_t i = 0; i < updates.size(); ++i) {
    std::variant<std::string, int> temp = WriteTempFile(targets[i], updates[i].bytes);
    if (const int* error = std::get_if<int>(&temp)) return refuse(i, *error);
    files.push_back({updates[i].name, targets[i], std::get<std::string>(std::move(temp))});
  }
  return Commit(std::move(folder), std::move(files));
}

std::optional<DataError> Commit::WriteJournal() {
  std::vector<JournalEntry> entries;
  for (const File& file : files_) entries.push_back({file.name, BaseName(file.temp)});
  const std::string journal = folder_ + std::string(kJournalFile);
  if (const auto error = WriteNewFile(journal, JournalBytes(entries))) {
    Abandon();
    return WriteError(files_.front().name, *error,
                      files_.size() == 2 ? files_.back().name : std::string());
  }
  SyncFolderOf(journal);
  return std::nullopt;
}

std::optional<DataError> Commit::RenameNext() {
  assert(!AllRenamed());
  const File& file = files_[renamed_];
  if (const auto error = RenameFile(file.temp, file.target)) {
    // The journal stays: the next commit or the next start completes the renames.
    return DataError{file.name, 0, DataProblem::CommitUnfinished, *error};
  }
  ++renamed_;
  return std::nullopt;
}

void Commit::Finish() {
  assert(AllRenamed());
  std::vector<std::string> targets;
  for (const File& file : files_) targets.push_back(file.target);
  SyncFolders(targets);
  // Should the removal not reach the disk before a crash, the next start finds the journal with
  // every rename done and only removes it.
  RemoveFile(folder_ + std::string(kJournalFile));
}

void Commit::Abandon() {
  for (const File& file : files_) RemoveFile(file.temp);
}

std::optional<DataError> CommitFiles(const std::string& folder, std::vector<FileUpdate> updates) {
  if (Exists(folder + std::string(kJournalFile))) {
    if (auto error = RecoverCommit(folder)) return error;
  }
  std::variant<Commit, DataError> prepared = Commit::Prepare(folder, std::move(updates));
  if (auto* error = std::get_if<DataError>(&prepared)) return std::move(*error);
  Commit& commit = std::get<Commit>(prepared);
  if (auto error = commit.WriteJournal()) return error;
  while (!commit.AllRenamed()) {
    if (auto error = commit.RenameNext()) return error;
  }
  commit.Finish();
  return std::nullopt;
}

std::optional<DataError> RecoverCommit(const std::string& folder) {
  const std::string journal = folder + std::string(kJournalFile);
  FileBytes bytes = ReadWholeFile(journal);
  if (!bytes.bytes) {
    if (bytes.failure == ReadFailure::System && bytes.error == ENOENT) return std::nullopt;
    return DataError{std::string(kJournalFile), 0, DataProblem::CannotOpen, bytes.error};
  }
  // A journal cut short was being written when the crash came: no rename had begun.
  const auto entries = ParseJournal(*bytes.bytes);
  std::vector<std::string> targets;
  std::vector<std::string> temps;
  for (const auto& entry : entries.value_or(std::vector<JournalEntry>{})) {
    std::variant<std::string, int> target = SaveTarget(folder + entry.name);
    if (const int* error = std::get_if<int>(&target)) {
      return DataError{entry.name, 0, DataProblem::CommitUnfinished, *error};
    }
    targets.push_back(std::get<std::string>(std::move(target)));
    temps.push_back(FolderOf(targets.back()) + entry.tempName);
  }
  // The renames go in the journal's order, so the ones done are those whose temporary file is
  // gone at the front; a temporary file missing after one still there was lost some other way,
  // and the commit cannot be completed.
  std::size_t first = 0;
  while (first < temps.size() && !Exists(temps[first])) ++first;
  bool complete = true;
  for (std::size_t i = first; i < temps.size(); ++i) complete = complete && Exists(temps[i]);
  for (std::size_t i = first; i < temps.size(); ++i) {
    if (!complete) {
      RemoveFile(temps[i]);
    } else if (const auto error = RenameFile(temps[i], targets[i])) {
      return DataError{(*entries)[i].name, 0, DataProblem::CommitUnfinished, *error};
    }
  }
  SyncFolders(targets);
  RemoveFile(journal);
  SyncFolderOf(journal);
  return std::nullopt;
}

void RemoveLeftovers(const std::string& folder) {
  std::error_code error;
  std::vector<std::string> leftovers;
  for (const auto& entry : std::filesystem::directory_iterator(Utf8Path(folder), error)) {
    const std::string name = Utf8Name(entry.path());
    if (IsTempFileName(name)) leftovers.push_back(name);
  }
  for (const auto& name : leftovers) RemoveFile(folder + name);
}
